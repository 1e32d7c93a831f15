// Synthesises the sample world's sounds and encodes them as Ogg Vorbis: interface clicks,
// steps, hits, cries, spells, chimes, ambient backgrounds and a short title-music loop.
//
// Usage: sound_gen <data folder> [stamp file]
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Samples per second for every generator and for the encoder, so both must use this one constant
// or the pitch and length shift. Partials have to stay below half of it, 11025 Hz, or they fold
// back to a wrong pitch.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

using Samples = std::vector<float>;

// One generator state per thread, so recipes running at once don't disturb each other's sequence.
// The worker reseeds it before each recipe.
thread_local uint32_t g_noise = 12345;
// Steps a linear congruential generator that relies on unsigned wrap-around, then uses bits 8 to
// 23, since the lowest bits of such a generator repeat quickly. Results run from -1 to just under
// 1.
float noise() {
  g_noise = g_noise * 1664525u + 1013904223u;
  return static_cast<float>((g_noise >> 8) & 0xFFFF) / 32768.0f - 1.0f;
}

// Calls f exactly once per sample, in rising time order. The filters and phase counters kept
// inside mutable lambdas depend on that. The length is truncated to whole samples: 0.5 seconds
// gives 11025.
Samples make(double seconds, const std::function<double(double t)>& f) {
  Samples s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(double(i) / kRate));
  return s;
}
// Linear rise from 0 to 1 over attack seconds, then exponential fall to about 0.37 after each
// further decay seconds. With 0.002 and 0.012, as in click, the level is 1 at 2 ms and 0.37 at 14
// ms. An attack of 0 skips the rise; decay must not be 0.
double env(double t, double attack, double decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}
double tone(double t, double hz) { return std::sin(2 * kPi * hz * t); }

Samples click(double hz) { return make(0.06, [=](double t) { return 0.6 * env(t, 0.002, 0.012) * tone(t, hz); }); }
Samples step(double bright) {
  double lp = 0;
  return make(0.12, [=](double t) mutable {
    // One-pole low-pass: lp moves the fraction bright of the way towards each new noise value, so
    // a small value sounds dull and one near 1 is almost raw noise.
    lp += (noise() - lp) * bright;
    return 0.9 * env(t, 0.004, 0.03) * lp;
  });
}
Samples sword_hit() {
  return make(0.45, [](double t) {
    return 0.5 * env(t, 0.001, 0.02) * noise() +
           0.35 * env(t, 0.002, 0.12) * (tone(t, 1870) + 0.6 * tone(t, 2710) + 0.4 * tone(t, 3400));
  });
}
Samples chime(double base) {
  return make(1.2, [=](double t) {
    return 0.3 * env(t, 0.005, 0.35) * (tone(t, base) + 0.5 * tone(t, base * 2.01) + 0.3 * tone(t, base * 3.02));
  });
}
Samples coins() {
  Samples s(static_cast<size_t>(0.5 * kRate), 0.0f);
  for (int k = 0; k < 5; ++k) {
    const size_t start = static_cast<size_t>((0.03 + 0.08 * k) * kRate);
    // The remainder runs 0, 3, 2, 1, 0, giving 2400, 3300, 3000, 2700 and 2400 Hz, so the coins
    // don't climb in a plain scale.
    const double hz = 2400 + 300 * ((k * 7) % 4);
    for (size_t i = 0; i + start < s.size(); ++i) {
      const double t = double(i) / kRate;
      // Added rather than assigned, because a coin's tail still sounds when the next one starts
      // 0.08 seconds later.
      s[i + start] += static_cast<float>(0.3 * env(t, 0.001, 0.03) * tone(t, hz));
    }
  }
  return s;
}
Samples death_cry() {
  return make(0.7, [](double t) {
    const double hz = 420 * std::exp(-t * 1.8);
    return 0.5 * env(t, 0.01, 0.25) * (std::sin(2 * kPi * hz * t + 2 * tone(t, 31)) + 0.2 * noise());
  });
}
// Only the sign of rise counts. Positive opens the filter from 0.02 to 0.32 over the half second,
// otherwise it closes the same way; the half-sine envelope brings both ends to silence.
Samples whoosh(double rise) {
  double lp = 0;
  return make(0.5, [=](double t) mutable {
    const double k = 0.02 + 0.3 * (rise > 0 ? t / 0.5 : 1 - t / 0.5);
    lp += (noise() - lp) * k;
    return 0.7 * std::sin(kPi * t / 0.5) * lp;
  });
}
// A gentle four-bar modal tune over a drone: loops cleanly (starts and ends quiet).
Samples title_music() {
  const double beat = 0.42;
  const int melody[16] = {0, 3, 5, 7, 5, 3, 2, 0, 3, 5, 7, 10, 7, 5, 3, 2};
  const double seconds = 16 * beat;
  return make(seconds, [=](double t) {
    // The note index, one note per beat: t = 1.0 gives n = 2 and nt = 0.16, so the envelope
    // restarts with each note.
    const int n = static_cast<int>(t / beat);
    const double nt = t - n * beat;
    // Melody entries are semitones above 220 Hz; 7 gives about 330 Hz.
    const double hz = 220 * std::pow(2.0, melody[n % 16] / 12.0);
    const double lead = 0.22 * env(nt, 0.02, 0.3) * (tone(t, hz) + 0.3 * tone(t, hz * 2));
    const double drone = 0.12 * (tone(t, 110) + 0.5 * tone(t, 165));
    // Ramps over the first and last 0.2 seconds, so the drone, which has no envelope of its own,
    // also reaches silence at the ends.
    const double fade = std::min(1.0, std::min(t / 0.2, (seconds - t) / 0.2));
    return (lead + drone) * fade;
  });
}

// ---- a few more voices for the sounds the screens, spells and places play

// A falling or rising sweep with a shimmer: spells being cast.
Samples spell(double from_hz, double to_hz, double seconds, double shimmer) {
  double phase = 0;
  return make(seconds, [=](double t) mutable {
    // Moves by equal ratios rather than equal steps, so the glide sounds even: from 200 to 900 Hz
    // the midpoint is about 424 Hz. Both ends must be above zero.
    const double hz = from_hz * std::pow(to_hz / from_hz, t / seconds);
    // Adds up the phase sample by sample, so the pitch heard is hz at that moment even while it
    // changes. This needs make's one call per sample.
    phase += 2 * kPi * hz / kRate;
    const double sh = shimmer * std::sin(2 * kPi * 9 * t) * tone(t, hz * 3.01);
    return 0.35 * std::sin(kPi * t / seconds) * (std::sin(phase) + sh);
  });
}
// A muffled thump: impacts, pushing, falling things.
Samples thud(double hz, double seconds) {
  double lp = 0;
  return make(seconds, [=](double t) mutable {
    lp += (noise() - lp) * 0.08;
    return 0.8 * env(t, 0.002, seconds / 5) * (lp * 1.5 + 0.6 * tone(t, hz * std::exp(-t * 6)));
  });
}
// A hiss that bursts and fades: acid, steam, fire catching.
Samples hiss(double bright, double seconds) {
  double lp = 0;
  return make(seconds, [=](double t) mutable {
    lp += (noise() - lp) * bright;
    // Subtracting the low-passed noise from fresh noise leaves the high part. A larger bright lets
    // lp follow faster and so removes more of the low end.
    return 0.6 * env(t, 0.01, seconds / 3) * (noise() - lp);
  });
}
// A cry that falls in pitch: deaths.
Samples cry(double hz, double seconds, double growl) {
  // growl is the depth, in radians, of a 37 Hz wobble of the phase; 0 would leave a smooth falling
  // tone.
  return make(seconds, [=](double t) {
    const double f = hz * std::exp(-t * 1.5);
    return 0.45 * env(t, 0.02, seconds / 3) * (std::sin(2 * kPi * f * t + growl * tone(t, 37)) + 0.25 * noise());
  });
}
// A short major arpeggio: rewards and good news.
Samples fanfare(double base) {
  const double steps[4] = {1.0, 1.26, 1.5, 2.0};
  return make(0.9, [=](double t) {
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      const double st = k * 0.12;
      // The guard keeps notes silent until their start. Without it env would get a negative time
      // and return a large negative level, -24 for the second note at t = 0.
      if (t >= st) v += 0.22 * env(t - st, 0.005, 0.25) * (tone(t, base * steps[k]) + 0.3 * tone(t, base * steps[k] * 2));
    }
    return v;
  });
}
// Ambient backgrounds, a few seconds each: birds, wind, water, insects, bells, far voices.
Samples birds(uint32_t seed) {
  // Replaces whatever seed the caller set, so the chirps depend on this argument alone.
  g_noise = seed;
  Samples s(static_cast<size_t>(3.0 * kRate), 0.0f);
  for (int k = 0; k < 6; ++k) {
    // Draws the start before the pitch; swapping the two changes every chirp. The jitter is 0 to
    // 0.2 seconds, so the last chirp starts by 2.55 and its sixth of a second fits in the 3
    // seconds.
    const size_t start = static_cast<size_t>((0.1 + 0.45 * k + 0.1 * (noise() + 1)) * kRate);
    const double hz = 2600 + 900 * noise();
    for (size_t i = 0; i + start < s.size() && i < kRate / 6; ++i) {
      const double t = double(i) / kRate;
      s[i + start] += static_cast<float>(0.18 * env(t, 0.01, 0.05) * std::sin(2 * kPi * (hz + 1500 * std::sin(t * 40)) * t));
    }
  }
  return s;
}
Samples wind(double bright, double seconds) {
  double lp = 0, lp2 = 0;
  return make(seconds, [=](double t) mutable {
    // The filter opening drifts slowly, staying between 0.2 and 1 times bright, which makes the
    // gusts. Running two filters in series darkens the noise more than one would.
    const double k = bright * (0.6 + 0.4 * std::sin(t * 1.3));
    lp += (noise() - lp) * k;
    lp2 += (lp - lp2) * k;
    return 0.9 * std::sin(kPi * t / seconds) * lp2;
  });
}
Samples water(double seconds) {
  return make(seconds, [=](double t) {
    // The clipped slow sine silences the warbling tone for half of each cycle, leaving separate
    // bubbles over the steady noise.
    const double b = std::sin(2 * kPi * (300 + 200 * std::sin(t * 17)) * t) * std::max(0.0, std::sin(t * 23));
    return 0.15 * std::sin(kPi * t / seconds) * (b + 0.3 * noise());
  });
}
Samples crickets(double hz) {
  return make(3.0, [=](double t) {
    // Three chirps a second, each 0.1 seconds long and chopped at 60 Hz into six pulses.
    const double gate = std::fmod(t * 3, 1.0) < 0.3 ? (std::fmod(t * 60, 1.0) < 0.5 ? 1 : 0) : 0;
    return 0.12 * gate * tone(t, hz) * std::sin(kPi * t / 3.0);
  });
}
Samples bell(double hz) {
  return make(2.5, [=](double t) {
    // The upper partials are not whole multiples of hz, which gives a metallic ring instead of a
    // plain musical tone.
    return 0.3 * env(t, 0.003, 0.8) * (tone(t, hz) + 0.6 * tone(t, hz * 2.76) + 0.4 * tone(t, hz * 5.4));
  });
}
Samples murmur(double seconds) {
  double lp = 0;
  return make(seconds, [=](double t) mutable {
    lp += (noise() - lp) * 0.05;
    const double formant = std::sin(2 * kPi * (160 + 40 * std::sin(t * 5)) * t);
    return 0.5 * std::sin(kPi * t / seconds) * lp * (0.6 + 0.4 * formant) * (0.5 + 0.5 * std::sin(t * 7));
  });
}

// Encodes one mono stream to path, replacing an existing file. Returns false if the file can't be
// opened, the encoder refuses the settings or closing fails.
bool write_ogg(const std::string& path, const Samples& s) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.3f)) {
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "sound_gen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet hdr, hdr_comm, hdr_code;
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdr_comm, &hdr_code);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdr_comm);
  ogg_stream_packetin(&os, &hdr_code);
  ogg_page og;
  // Flushing forces the three header packets out on their own pages, since Vorbis in Ogg requires
  // audio to begin on a fresh page.
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, og.header_len, f);
    std::fwrite(og.body, 1, og.body_len, f);
  }
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // pos never passes s.size(), so the unsigned subtraction can't wrap; n becomes 0 once all
    // samples are handed over, or at once for empty input.
    const size_t n = std::min<size_t>(1024, s.size() - pos);
    if (n == 0) {
      // A count of zero tells the encoder the input has ended. It then marks the last packet,
      // whose page sets eos below; without this the outer loop would not finish.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      // Summed voices can pass full scale, so they are clamped here and the generators need not
      // limit themselves.
      for (size_t i = 0; i < n; ++i) buf[0][i] = std::fmax(-1.0f, std::fmin(1.0f, s[pos + i]));
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    // A chunk may complete no block or several, so the encoder is drained until it asks for more
    // input.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, og.header_len, f);
          std::fwrite(og.body, 1, og.body_len, f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  // Cleared last, because the encoder state set up from vi still refers to it.
  vorbis_info_clear(&vi);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sound_gen <data folder> [stamp file]\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/Quellan 3 Sounds/";
  std::filesystem::create_directories(dir);
  // Each sound is made from a recipe; the recipes run on a few threads, each with its own
  // noise seed, so the files come out the same whatever the order.
  struct Entry {
    int n;
    std::function<Samples()> make;
  };
  std::vector<Entry> sounds;
  auto add = [&](int n, std::function<Samples()> f) { sounds.push_back({n, std::move(f)}); };
  // Interface.
  add(0, [] { return click(1400); });  // value up
  add(1, [] { return click(900); });   // value down
  add(2, [] { return title_music(); });
  add(3, [] { return chime(330); });   // combat begins
  add(4, [] { return chime(523); });   // combat ends
  add(5, [] { return coins(); });
  add(6, [] { return whoosh(1); });    // container opens
  add(7, [] { return whoosh(-1); });   // container closes
  add(8, [] { return fanfare(523); }); // level up
  add(10, [] { return whoosh(-1); });  // inventory closes
  // One recipe for many numbers, told apart by pitch: 843 Hz for 11, 3430 Hz for 210.
  for (int n : {11, 12, 14, 15, 16, 17, 25, 26, 27, 28, 31, 209, 210})
    add(n, [n] { return click(700 + n * 13); });
  add(20, [] { return thud(90, 0.5); });     // a push, a fall into a pit
  add(21, [] { return thud(60, 1.2); });     // a wheel turns
  add(23, [] { return water(2.0); });        // rapids
  add(24, [] { return wind(0.05, 0.8); });   // rowing
  add(33, [] { return chime(392); });        // entering a town
  add(36, [] { return bell(440); });         // entering a town with bells
  add(34, [] { return chime(294); });        // a battle zone
  add(35, [] { return chime(262); });
  add(37, [] { return fanfare(660); });      // a hidden cache
  add(38, [] { return fanfare(440); });      // a quest or job handed in
  add(223, [] { return hiss(0.3, 0.4); });   // reading: pages turning
  add(224, [] { return click(2200); });      // title button hover
  // Pitch climbs 20 Hz per number, from 200 Hz at 200 to 600 Hz at 220; 209 and 210 already have
  // clicks.
  for (int n = 200; n <= 220; ++n)
    if (n != 209 && n != 210) add(n, [n] { return thud(200 + 20 * (n - 200), 0.15); });  // equipping
  // Fighting and dying.
  for (int n : {98, 99}) add(n, [] { return sword_hit(); });
  for (int n : {40, 41, 63, 64, 71, 72, 73, 74, 75, 295})
    add(n, [n] { return cry(300 + 7 * (n % 40), 0.8, 1.0); });
  // The same recipe each time; the files differ only through the noise seed taken from n.
  for (int n : {65, 298, 299}) add(n, [n] { return death_cry(); });
  add(52, [] { return spell(900, 300, 0.6, 0.5); });   // slumber, a wisp fading
  add(90, [] { return thud(140, 0.4); });              // something breaks
  // Spells and missiles.
  add(50, [] { return spell(200, 900, 0.5, 0.2); });   // fire
  add(51, [] { return spell(1200, 600, 0.5, 0.6); });  // frost
  add(53, [] { return spell(400, 1200, 0.6, 0.8); });  // a summons, a blessing of speed
  add(54, [] { return spell(500, 1000, 0.7, 0.3); });  // healing and blessing
  add(55, [] { return spell(800, 200, 0.5, 0.4); });   // smiting
  add(106, [] { return hiss(0.4, 0.5); });             // burning, acid
  add(107, [] { return click(3000); });                // frost shatters
  add(108, [] { return hiss(0.8, 0.3); });             // a spark
  for (int n : {133, 148, 153, 165, 170, 171, 173, 175, 179, 182, 198, 204})
    add(n, [n] { return spell(300 + n, 900 + n, 0.5, 0.5); });
  add(189, [] { return spell(200, 1600, 0.8, 1.0); });  // teleport
  add(190, [] { return wind(0.3, 0.8); });              // flight
  add(197, [] { return spell(1600, 200, 0.8, 1.0); });  // recall
  // Backgrounds (227..285): wind and night, birds, water, insects, bells, voices; 284 plays
  // under the opening scene.
  for (int n = 227; n <= 285; ++n) {
    add(n, [n] {
      // Overrides the worker's seed for the backgrounds; birds then sets its own again.
      g_noise = 1000 + n;
      // The remainder picks the kind, so neighbours differ: 284 leaves 2 and gets water, 285
      // leaves 3 and gets crickets.
      switch (n % 6) {
        case 0: return wind(0.02 + 0.01 * (n % 5), 3.0);
        case 1: return birds(n);
        case 2: return water(3.0);
        case 3: return crickets(4000 + 40 * (n % 9));
        case 4: return bell(220 + 20 * (n % 7));
        default: return murmur(3.0);
      }
    });
  }
  for (int n : {310, 311, 312}) add(n, [n] { return bell(660 + 110 * (n - 310)); });
  for (int k = 0; k < 8; ++k) add(320 + k, [k] { return step(0.15 + 0.08 * k); });
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto worker = [&] {
    // The atomic increment gives each index to a single thread. The list itself needs no lock
    // because nothing is added once the threads start.
    for (size_t i = next++; i < sounds.size(); i = next++) {
      const std::string path = dir + "SND" + std::to_string(sounds[i].n) + ".ogg";
      // Must happen on this thread and before the recipe runs, or the noise would carry on from
      // whatever this thread made previously.
      g_noise = 12345u + static_cast<uint32_t>(sounds[i].n);
      if (!write_ogg(path, sounds[i].make())) {
        std::fprintf(stderr, "sound_gen: cannot write %s\n", path.c_str());
        // The remaining sounds are still made; the failure shows in the exit code.
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound. The main
  // thread works too, so the loop starts at 1: a result of 8 means seven extra threads.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  // Joining comes before failed is read and before the locals the workers hold by reference go out
  // of scope.
  for (std::thread& t : pool) t.join();
  if (failed) return 1;
  std::printf("sound_gen: %zu sounds\n", sounds.size());
  // Written last, and only when every write_ogg call returned true, so a failed run leaves the
  // stamp untouched.
  if (argc > 2) std::ofstream(argv[2]) << sounds.size() << "\n";
  return 0;
}
