// Leak checking of test programs that build widgets (linked in by vyn_add_tests
// WIDGETS): the offscreen platform plug-in never frees its screen, so its allocations
// are suppressed. Qt is built without frame pointers, so only the slow unwinder sees
// the plug-in's frames in those allocations.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:QPlatformScreen::QPlatformScreen\n";
}
