// The text of the error a call throws, so a test can check the exact message of
// a refusal; "no error" when the call returns.
#pragma once

#include <string>

namespace VynSystem::TestSupport {

template <typename Error, typename Call>
std::string errorText(Call call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

} // namespace VynSystem::TestSupport
