# The zip that scripts/package makes. Each file is named, so nothing else that lies in bin/ can slip in.

set(shipped Orbilens ZanDDrawV2 IMV1 Trevisant_FishEye Morvalex_ShareMemory ExampleHost)
add_custom_target(shipped)
add_dependencies(shipped ${shipped})

install(TARGETS ${shipped} RUNTIME DESTINATION bin ARCHIVE EXCLUDE_FROM_ALL COMPONENT unused)
install(FILES src/resources/Orbilens.xml DESTINATION bin)
install(DIRECTORY include docs DESTINATION .)
install(DIRECTORY examples/host DESTINATION examples)
install(FILES README.md DESTINATION .)

include(CMakePackageConfigHelpers)
write_basic_package_version_file(OrbilensConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/OrbilensConfig.cmake ${CMAKE_BINARY_DIR}/OrbilensConfigVersion.cmake DESTINATION cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Orbilens-${PROJECT_VERSION}-x86)
set(CPACK_STRIP_FILES ON)
include(CPack)
