// Leak checking of the demo: the X platform plug-in and the session bus library it
// loads keep allocations until exit, so those are suppressed.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libqxcb.so\n"
           "leak:libQt5XcbQpa.so\n"
           "leak:libxcb\n"
           "leak:libfontconfig.so\n";
}
