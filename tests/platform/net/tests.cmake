# The loopback test server: Debian's cpp-httplib is a compiled library whose
# header must see the same feature defines it was built with (pkg-config gives them).
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(${name} PRIVATE PkgConfig::CPP_HTTPLIB)
