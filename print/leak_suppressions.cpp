// What the leak checker of a sanitizer build is told to leave out: the
// caches that fontconfig, cairo and pango keep for the whole process once a
// page has been printed (fonts found, faces opened, glyphs shaped). They are
// freed by no call a program makes, and printing many documents in one
// process does not make them grow. Built only into the sanitizer build's
// programs that print (print/CMakeLists.txt).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libcairo.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libharfbuzz.so\n"
         "leak:libfreetype.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n";
}
