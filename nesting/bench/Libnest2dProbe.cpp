// Configure-time probe: the outside nesting library compiles and links here.
#include <libnest2d/libnest2d.hpp>

int main()
{
    std::vector<libnest2d::Item> items{libnest2d::Item{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}};
    libnest2d::nest(items, libnest2d::Box(libnest2d::Point{0, 0}, libnest2d::Point{100, 100}));
    return items.front().binId() == 0 ? 0 : 1;
}
