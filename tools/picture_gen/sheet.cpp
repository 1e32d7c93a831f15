/*
 * Names and writes picture files and runs the queued drawing jobs. add_job only stores work;
 * run_jobs then draws it on several threads. Those jobs call save_picture, whose count of written
 * pictures is atomic for that reason.
 */
#include "sheet.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace art {

namespace {
std::atomic<int> g_written{0};
std::vector<std::function<void()>> g_jobs;
}

std::string picture_path(const std::string& data_dir, int n) {
  const char* folder = n < 1000   ? "Quellan 3 Graphics Core"
                       : n < 2500 ? "Quellan 3 Graphics"
                                  : "Quellan 3 Graphics PC";
  return data_dir + "/" + folder + "/G" + std::to_string(n) + ".png";
}

bool save_picture(const Canvas& c, const std::string& data_dir, int n, bool alpha) {
  const std::string path = picture_path(data_dir, n);
  if (!c.save_png(path, alpha)) {
    std::fprintf(stderr, "picture_gen: cannot write %s\n", path.c_str());
    return false;
  }
  ++g_written;
  return true;
}

int pictures_written() { return g_written; }

void add_job(std::function<void()> job) { g_jobs.push_back(std::move(job)); }

void run_jobs(int threads) {
  // Each worker claims the next index atomically, so a job runs once. The calling thread works
  // too: 4 threads means 3 in the pool. Jobs must not call add_job, which could move the vector.
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < g_jobs.size(); i = next++) g_jobs[i]();
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  g_jobs.clear();
}

}  // namespace art
