// The outline's chains (darts, folds, shirrings, seam corners) are singly linked
// through a member of each element; these templates walk them all. An element
// appears at most once: linking it twice would close the chain on itself.
#pragma once

#include "core/VynErrors.h"

namespace VynSystem {
namespace ChainLinks {

template <class T, class Next>
bool contains(const T* head, const T* element, Next next)
{
    for (const T* current = head; current; current = (current->*next)()) {
        if (current == element)
            return true;
    }
    return false;
}

template <class T, class Next>
T* last(T* head, Next next)
{
    T* found = head;
    while (found && (found->*next)())
        found = (found->*next)();
    return found;
}

template <class T, class Next>
short count(const T* head, Next next)
{
    short total = 0;
    for (const T* current = head; current; current = (current->*next)())
        ++total;
    return total;
}

template <class T, class Next, class SetNext>
void prepend(T*& head, T* element, Next next, SetNext setNext)
{
    VYN_REQUIRE(element != nullptr && !contains(head, element, next));
    (element->*setNext)(head);
    head = element;
}

template <class T, class Next, class SetNext>
void append(T*& head, T* element, Next next, SetNext setNext)
{
    VYN_REQUIRE(element != nullptr && !contains(head, element, next));
    T* tail = last(head, next);
    (element->*setNext)(nullptr);
    if (tail)
        (tail->*setNext)(element);
    else
        head = element;
}

// Clears the element's own link; an element not in the chain changes nothing.
template <class T, class Next, class SetNext>
bool unlink(T*& head, T* element, Next next, SetNext setNext)
{
    VYN_REQUIRE(element != nullptr);
    T* previous = nullptr;
    T* current = head;
    while (current && current != element) {
        previous = current;
        current = (current->*next)();
    }
    if (!current)
        return false;
    if (previous)
        (previous->*setNext)((element->*next)());
    else
        head = (element->*next)();
    (element->*setNext)(nullptr);
    return true;
}

} // namespace ChainLinks
} // namespace VynSystem
