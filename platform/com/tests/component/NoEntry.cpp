// A shared library that is not a component: it lacks the class-object entry point.
extern "C" __attribute__((visibility("default"))) int VlxNotAComponent() { return 42; }
