// LeakSanitizer's exit-time scan crashes on the software GL driver's worker threads, so the window tests run without
// it; address and undefined-behaviour checks stay on, and the headless tests keep leak detection. AddressSanitizer
// reads this hook at start-up; in other builds nothing calls it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
