// Linked into every program of the sanitize build, so that it behaves the same however it is started.

/// The linker is told to find this, or it would keep the sanitizers' own weak versions of the functions below.
extern "C" void KovarSanitizerDefaults() {}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// Mesa leaks a few kilobytes. By the time of the report it has usually been unloaded, and its frames have no name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:<unknown module>\nleak:_dri.so\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libLLVM\n";
}
