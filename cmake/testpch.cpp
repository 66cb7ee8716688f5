// The object that carries the test programs' precompiled header (see
// CMakeLists.txt: lb_testpch); it has no code of its own.
