/* A shared library that is no plug-in: it exports no cv_plugin_entry. */
__attribute__((visibility("default"))) int junk_value(void) { return 42; }
