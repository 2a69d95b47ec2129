# The telemetry read loop of the real window against the simulator: read rate, CPU per tick
# with the traffic dock hidden and shown against the tick's bus transactions alone, memory
# over a long run, and a second-generation plot tick with full series against bare Qwt.
# Uses virtual port 0, on the base port scripts/bench.sh gives the benchmarks.
if(TARGET hvn_app AND TARGET hvn_devices AND TARGET hvn_simlauncher AND TARGET hvn_testcommon)
  add_executable(bench_readloop ${CMAKE_CURRENT_LIST_DIR}/bench_readloop.cpp ${CMAKE_CURRENT_LIST_DIR}/bare_qwt_floor.h)
  target_include_directories(bench_readloop PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(bench_readloop PRIVATE hvn_app hvn_devices hvn_simlauncher hvn_testcommon)
endif()
