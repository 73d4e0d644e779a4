# The socket's server is the NVR program's own source.
target_sources(${fuzz_target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/LocalVaultor/nvrserver.cpp
  ${CMAKE_SOURCE_DIR}/tools/LocalVaultor/nvrstore.cpp ${CMAKE_SOURCE_DIR}/tools/LocalVaultor/diskmanager.cpp
  ${CMAKE_SOURCE_DIR}/tools/LocalVaultor/recordplan.cpp)
target_include_directories(${fuzz_target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/LocalVaultor)
