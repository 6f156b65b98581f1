# The SOAP contract descriptions (services/*.soap) are compiled into tables when the project builds: soapgen
# parses and checks them (a malformed description fails the build, naming its file and line) and writes the
# tables as constant data, which the library registers at load without parsing anything.
list(FILTER FOUNDATION_SOURCES EXCLUDE REGEX "/platform/soap/gen/")

add_executable(soapgen
  ${CMAKE_SOURCE_DIR}/platform/soap/gen/soapgen.cpp
  ${CMAKE_SOURCE_DIR}/platform/soap/gen/TableWriter.cpp
  ${CMAKE_SOURCE_DIR}/platform/soap/ContractText.cpp
  ${CMAKE_SOURCE_DIR}/platform/soap/ContractCompiler.cpp
  ${CMAKE_SOURCE_DIR}/platform/soap/TMessageClass.cpp)
target_link_libraries(soapgen PRIVATE Qt6::Core)

# Named from the source folder, so that errors and the tables say "services/WSCargas.soap".
file(GLOB CONTRACT_DESCRIPTIONS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/services/*.soap)
list(TRANSFORM CONTRACT_DESCRIPTIONS PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE CONTRACT_DESCRIPTION_PATHS)
set(CONTRACT_TABLES ${CMAKE_BINARY_DIR}/generated/ContractTables.cpp)
add_custom_command(OUTPUT ${CONTRACT_TABLES}
  COMMAND soapgen ${CONTRACT_TABLES} ${CONTRACT_DESCRIPTIONS}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS soapgen ${CONTRACT_DESCRIPTION_PATHS}
  COMMENT "Compiling the SOAP contract descriptions"
  VERBATIM)
set_source_files_properties(${CONTRACT_TABLES} PROPERTIES SKIP_AUTOGEN ON)
# talma_core is defined further on in the same file; the tables join it once it exists.
cmake_language(DEFER CALL target_sources talma_core PRIVATE ${CONTRACT_TABLES})
