# A word read through the bus library over the virtual adapter against the simulator, next to a
# bare loopback TCP round trip of the same sizes.
if(TARGET hvn_simserver AND TARGET PMBus_packet_lib)
  add_executable(bench_io ${CMAKE_CURRENT_LIST_DIR}/bench_io.cpp)
  target_link_libraries(bench_io PRIVATE PMBus_packet_lib hvn_simserver benchmark::benchmark Threads::Threads)
endif()
