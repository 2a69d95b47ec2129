# What one simulator request costs: the chip model alone, the request framing, a loopback round trip.
if(TARGET hvn_simserver)
  add_executable(bench_sim ${CMAKE_CURRENT_LIST_DIR}/bench_sim.cpp)
  target_link_libraries(bench_sim PRIVATE hvn_simserver benchmark::benchmark Threads::Threads)
endif()
