# One plot tick of the device telemetry plots against bare Qwt plots of the same data.
if(TARGET hvn_plots)
  add_executable(bench_plots ${CMAKE_CURRENT_LIST_DIR}/bench_plots.cpp)
  target_link_libraries(bench_plots PRIVATE hvn_plots benchmark::benchmark)
endif()
