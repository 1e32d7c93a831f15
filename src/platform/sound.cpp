// Sound objects: an Ogg Vorbis file decoded whole at load, played through one SDL_mixer
// channel at a time. Without an audio device the objects still load but stay silent.
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace kit {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kFirstChannels = 64;
constexpr size_t kMaxDecodedBytes = 256u << 20;  // longer files are refused

struct AudioState {
  bool open = false;
  int rate = kDeviceRate;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
  int mixer_channels = 0;
};

AudioState& audio() {
  static AudioState state;
  return state;
}

// ---- Ogg Vorbis from memory ----

struct OggMemory {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

size_t ogg_read(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<OggMemory*>(source);
  size_t want = size * count;
  size_t n = std::min(want, m->size - m->pos);
  std::memcpy(out, m->data + m->pos, n);
  m->pos += n;
  return size ? n / size : 0;
}

int ogg_seek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<OggMemory*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                                                 : static_cast<ogg_int64_t>(m->size);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

long ogg_tell(void* source) { return static_cast<long>(static_cast<OggMemory*>(source)->pos); }

// Every byte must belong to a page with a good checksum, and the last page must end the
// stream: vorbisfile alone would play a cut or damaged file up to the damage.
bool ogg_stream_whole(const uint8_t* data, size_t size) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(size));
  bool ok = buffer != nullptr;
  bool last_eos = false;
  if (ok) {
    std::memcpy(buffer, data, size);
    ogg_sync_wrote(&sync, static_cast<long>(size));
    size_t used = 0;
    ogg_page page;
    for (;;) {
      long n = ogg_sync_pageseek(&sync, &page);
      if (n == 0) break;  // no further whole page
      if (n < 0) {
        ok = false;  // skipped bytes: garbage or a bad checksum
        break;
      }
      used += static_cast<size_t>(n);
      last_eos = ogg_page_eos(&page) != 0;
    }
    ok = ok && used == size && last_eos;
  }
  ogg_sync_clear(&sync);
  return ok;
}

struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

bool decode_ogg(const uint8_t* data, size_t size, Pcm& pcm) {
  if (!data || size == 0 || !ogg_stream_whole(data, size)) return false;
  OggMemory mem{data, size, 0};
  ov_callbacks callbacks{ogg_read, ogg_seek, nullptr, ogg_tell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&mem, &vf, nullptr, 0, callbacks) != 0) return false;
  bool ok = true;
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 || info->rate > 192000) {
    ok = false;
  } else {
    pcm.rate = static_cast<int>(info->rate);
    pcm.channels = info->channels;
    char block[16384];
    int section = 0;
    for (;;) {
      long n = ov_read(&vf, block, sizeof block, 0, 2, 1, &section);
      if (n == 0) break;
      // A hole or a change of stream layout mid-file is a damaged file.
      vorbis_info* now = ov_info(&vf, -1);
      if (n < 0 || !now || now->channels != pcm.channels || now->rate != pcm.rate ||
          pcm.samples.size() * 2 + static_cast<size_t>(n) > kMaxDecodedBytes) {
        ok = false;
        break;
      }
      size_t at = pcm.samples.size();
      pcm.samples.resize(at + static_cast<size_t>(n) / 2);
      std::memcpy(pcm.samples.data() + at, block, static_cast<size_t>(n) & ~size_t{1});
    }
  }
  ov_clear(&vf);
  return ok && !pcm.samples.empty();
}

// Converts to the device's format; the buffer is SDL-allocated for the mixer chunk.
bool convert_for_device(const Pcm& pcm, Uint8*& out, Uint32& out_len) {
  const AudioState& a = audio();
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.rate, a.format,
                                               static_cast<Uint8>(a.channels), a.rate);
  if (!stream) return false;
  bool ok = SDL_AudioStreamPut(stream, pcm.samples.data(), static_cast<int>(pcm.samples.size() * 2)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  int avail = ok ? SDL_AudioStreamAvailable(stream) : 0;
  out = nullptr;
  if (ok && avail > 0) {
    out = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(avail)));
    ok = out && SDL_AudioStreamGet(stream, out, avail) == avail;
  } else {
    ok = false;
  }
  SDL_FreeAudioStream(stream);
  if (!ok) {
    SDL_free(out);
    out = nullptr;
    return false;
  }
  out_len = static_cast<Uint32>(avail);
  return true;
}

// ALSA writes every failed lookup of its configuration on standard error ("ALSA lib ...
// Unknown PCM default") where the program's own lines should be the only ones. SDL loads the
// library itself at run time, so it is reached the same way: no link to it, and nothing done
// when it is not installed. The library stays loaded for SDL's use.
void quiet_alsa_message(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa() {
  using handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  auto set_handler = reinterpret_cast<int (*)(handler)>(dlsym(library, "snd_lib_error_set_handler"));
  if (set_handler != nullptr) set_handler(quiet_alsa_message);
}

}  // namespace

namespace detail {

bool audio_ready() { return audio().open; }

bool open_audio(const std::string& drivers) {
  AudioState& a = audio();
  if (a.open) return true;
  if (strcasestr(drivers.c_str(), "alsa") != nullptr) silence_alsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int channels = 0;
  Mix_QuerySpec(&a.rate, &a.format, &channels);
  a.channels = channels;
  a.mixer_channels = Mix_AllocateChannels(kFirstChannels);
  a.open = true;
  return true;
}

void close_audio() {
  AudioState& a = audio();
  if (!a.open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  a = AudioState{};
}

}  // namespace detail

struct KSound::Impl {
  Pcm pcm;                   // the decoded sound until the device has its own copy
  bool loaded = false;
  uint32_t length_ms = 0;
  Mix_Chunk* chunk = nullptr;
  Uint8* chunk_data = nullptr;
  int channel = -1;          // the channel this object last started on
  uint32_t started_ms = 0;   // when it last started, for the manual clock
  uint32_t started_run = 0;  // the clock's run that reading belongs to
  int volume = 100;

  void release() {
    if (chunk) {
      if (mixing()) Mix_HaltChannel(channel);
      Mix_FreeChunk(chunk);  // a chunk made from our buffer leaves the buffer to us
      chunk = nullptr;
    }
    SDL_free(chunk_data);
    chunk_data = nullptr;
    channel = -1;
  }

  // The device is playing this object's sound now.
  bool mixing() const {
    return chunk && channel >= 0 && detail::audio_ready() && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk;
  }

  // Under the manual clock the sound lasts its length on that clock, whatever the device did
  // meanwhile, so the game's choices that ask whether it still plays do not follow real time.
  bool is_playing() const {
    if (!detail::manual_clock()) return mixing();
    return chunk && channel >= 0 && detail::audio_ready() && started_run == detail::clock_run() &&
           get_milliseconds() - started_ms < length_ms;
  }

  bool ensure_chunk() {
    if (chunk) return true;
    if (!detail::audio_ready() || pcm.samples.empty()) return false;
    Uint32 len = 0;
    if (!convert_for_device(pcm, chunk_data, len)) return false;
    chunk = Mix_QuickLoad_RAW(chunk_data, len);
    if (!chunk) {
      SDL_free(chunk_data);
      chunk_data = nullptr;
      return false;
    }
    pcm = Pcm{};
    return true;
  }

  void apply_volume() {
    if (mixing()) Mix_Volume(channel, volume * MIX_MAX_VOLUME / 100);
  }
};

KSound::KSound() : impl_(new Impl) {}

KSound::~KSound() {
  impl_->release();
  delete impl_;
}

bool KSound::load(const char* path) {
  std::vector<uint8_t> bytes;
  if (!path || !read_whole_file(path, bytes)) return load_memory(nullptr, 0);
  return load_memory(bytes.data(), bytes.size());
}

bool KSound::load_memory(const uint8_t* data, size_t size) {
  Impl& s = *impl_;
  s.release();
  s.pcm = Pcm{};
  s.loaded = false;
  s.length_ms = 0;
  Pcm pcm;
  if (!decode_ogg(data, size, pcm)) return false;
  s.length_ms = static_cast<uint32_t>(static_cast<uint64_t>(pcm.samples.size() / pcm.channels) * 1000u / pcm.rate);
  s.pcm = std::move(pcm);
  s.loaded = true;
  // Converted for the device now, so the first play starts at once; kept as decoded otherwise.
  s.ensure_chunk();
  return true;
}

bool KSound::is_loaded() const { return impl_->loaded; }

void KSound::set_volume(int volume) {
  impl_->volume = std::clamp(volume, 0, 100);
  impl_->apply_volume();
}

void KSound::play() {
  Impl& s = *impl_;
  if (!s.ensure_chunk()) return;
  // One voice per object: a replay restarts it.
  if (s.mixing()) Mix_HaltChannel(s.channel);
  s.started_ms = get_milliseconds();
  s.started_run = detail::clock_run();
  s.channel = Mix_PlayChannel(-1, s.chunk, 0);
  if (s.channel < 0) {
    AudioState& a = audio();
    a.mixer_channels = Mix_AllocateChannels(a.mixer_channels + kFirstChannels);
    s.channel = Mix_PlayChannel(-1, s.chunk, 0);
  }
  s.apply_volume();
}

void KSound::stop() {
  if (impl_->mixing()) Mix_HaltChannel(impl_->channel);
  impl_->channel = -1;
}

bool KSound::is_playing() const { return impl_->is_playing(); }

uint32_t KSound::length_ms() const { return impl_->length_ms; }

}  // namespace kit
