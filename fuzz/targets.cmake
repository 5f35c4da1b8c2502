# The libFuzzer targets: one program per fuzz/*Fuzz.cpp over the game's code.
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*Fuzz.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE busline_game busline_platform)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()
