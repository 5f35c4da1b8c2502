# cmake --install into a temporary prefix, then the installed game run headless
# from another folder.
add_test(NAME install.into_a_prefix_and_run_from_elsewhere
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/install-test
    -P ${CMAKE_CURRENT_SOURCE_DIR}/install/install_and_run.cmake)
set_tests_properties(install.into_a_prefix_and_run_from_elsewhere PROPERTIES TIMEOUT 120)
