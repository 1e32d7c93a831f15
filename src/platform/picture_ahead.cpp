// Picture files decoded on worker threads ahead of their loading: most of start-up is decoding
// the interface and title pictures, one after the other, and the machine has cores to spare.
// Only the file's bytes and the decode run there. The picture itself is made, and a failure
// reported, by KGraphic::load_file on the caller's thread, so a picture loads the same whether
// or not it was decoded ahead.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/picture_decode.h"
#include "platform/platform.h"

namespace kit {

namespace {

struct Ahead {
  std::string path;
  uint8_t key[3] = {};
  detail::KeyedPicture picture;  // with `done` and `ok`, under Batch::mutex until done
  bool done = false;
  bool ok = false;
  bool taken = false;  // the caller's thread alone
};

struct Batch {
  std::vector<Ahead> files;
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<std::thread> workers;

  // Also at the program's end: the workers finish the file each is decoding and begin no other.
  ~Batch() {
    next = files.size();
    for (std::thread& worker : workers) worker.join();
  }
};

std::unique_ptr<Batch> g_batch;

// A worker: the next file not yet begun, until none is left.
void decode_files(Batch& batch) {
  for (size_t i = batch.next++; i < batch.files.size(); i = batch.next++) {
    Ahead& file = batch.files[i];
    detail::KeyedPicture picture;
    bool ok = false;
    try {
      std::vector<uint8_t> bytes;
      ok = read_whole_file(file.path, bytes) &&
           detail::decode_keyed_picture_memory(bytes.data(), bytes.size(), file.key, picture);
    } catch (...) {
      // Out of memory here: load_file decodes the file again and meets the lack itself.
      picture = {};
      ok = false;
    }
    {
      std::lock_guard<std::mutex> lock(batch.mutex);
      file.picture = std::move(picture);
      file.ok = ok;
      file.done = true;
    }
    batch.finished.notify_all();
  }
}

}  // namespace

void decode_pictures_ahead(const std::vector<PictureAhead>& files) {
  end_pictures_ahead();
  if (files.empty()) return;
  auto batch = std::make_unique<Batch>();
  batch->files.resize(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    batch->files[i].path = files[i].path;
    std::memcpy(batch->files[i].key, files[i].key, sizeof files[i].key);
  }
  // More threads than this would only take the machine from the rest of the start-up.
  constexpr unsigned kMaxThreads = 8;
  const size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  try {
    while (batch->workers.size() < std::min(files.size(), cores))
      batch->workers.emplace_back(decode_files, std::ref(*batch));
  } catch (const std::system_error&) {
    // Fewer threads than asked for: those started share the files.
  }
  // Without any, every picture is decoded as it loads.
  if (!batch->workers.empty()) g_batch = std::move(batch);
}

void end_pictures_ahead() {
  g_batch.reset();
}

namespace detail {

bool take_picture_ahead(const char* path, const uint8_t key[3], KeyedPicture& out) {
  Batch* batch = g_batch.get();
  if (batch == nullptr) return false;
  const auto wanted = std::find_if(batch->files.begin(), batch->files.end(), [&](const Ahead& f) {
    return !f.taken && f.path == path && std::memcmp(f.key, key, sizeof f.key) == 0;
  });
  if (wanted == batch->files.end()) return false;
  wanted->taken = true;
  bool ok = false;
  {
    std::unique_lock<std::mutex> lock(batch->mutex);
    batch->finished.wait(lock, [&] { return wanted->done; });
    ok = wanted->ok;
    if (ok) out = std::move(wanted->picture);
    wanted->picture = {};
  }
  // Every file taken: the workers have nothing left to do.
  if (std::all_of(batch->files.begin(), batch->files.end(), [](const Ahead& f) { return f.taken; }))
    end_pictures_ahead();
  return ok;
}

}  // namespace detail

}  // namespace kit
