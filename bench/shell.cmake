# Start of the program up to the filled device tree, and the adapter scan of one
# virtual port against its floor (bare loopback round trips to the same simulator).
# Both use virtual port 0, on the base port scripts/bench.sh gives the benchmarks.
if(TARGET hvn_app AND TARGET hvn_devices AND TARGET hvn_simlauncher)
  add_executable(bench_shell ${CMAKE_CURRENT_LIST_DIR}/bench_shell.cpp)
  target_link_libraries(bench_shell PRIVATE hvn_app hvn_devices hvn_simlauncher benchmark::benchmark)
endif()
