// Spreads independent jobs over the processor's cores.
#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace orla::sampledb {

// The results of job(0) to job(count - 1). Each job seeds its own random numbers, so the number of
// threads does not show in them.
template <typename Job>
auto InParallel(size_t count, Job job) {
  std::vector<decltype(job(size_t{}))> results(count);
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t index = next++; index < count; index = next++) results[index] = job(index);
  };

  std::vector<std::future<void>> others;
  for (size_t i = 1; i < std::min<size_t>(count, std::thread::hardware_concurrency()); ++i) {
    others.push_back(std::async(std::launch::async, work));
  }
  work();
  for (auto& other : others) other.get();
  return results;
}

}  // namespace orla::sampledb
