# The data sources of the position server on SQLite, for tests and benchmarks: included by
# both, defined once.
if(NOT TARGET posserver_testdb)
    add_library(posserver_testdb STATIC ${PROJECT_SOURCE_DIR}/tests/posserver/odbc_fixture.cpp)
    target_include_directories(posserver_testdb PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(posserver_testdb PUBLIC vx_options Qt6::Sql)
    target_compile_definitions(posserver_testdb PRIVATE VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
