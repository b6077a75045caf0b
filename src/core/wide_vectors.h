// Lets a hot loop use AVX2 where the processor has it, in a build that runs on any x86-64.
#pragma once

namespace HWR {

#if defined(__x86_64__) && !defined(__AVX2__)

template <typename Kernel>
[[gnu::target("avx2"), gnu::flatten]] auto CompiledForAvx2(Kernel kernel) {
  return kernel();
}

// Returns kernel(). The compiler makes both versions from the one source, so they agree.
auto WithWidestVectors(auto kernel) {
  return __builtin_cpu_supports("avx2") ? CompiledForAvx2(kernel) : kernel();
}

#else

auto WithWidestVectors(auto kernel) { return kernel(); }

#endif

}  // namespace HWR
