// Synthesises the sample world's sounds and encodes them as Ogg Vorbis: interface clicks, steps,
// a sword hit, a chime, a creature's death cry and a short title-music loop.
//
// Usage: sound_gen <data folder> [stamp file]
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

using Samples = std::vector<float>;

uint32_t g_noise = 12345;
float noise() {
  g_noise = g_noise * 1664525u + 1013904223u;
  return static_cast<float>((g_noise >> 8) & 0xFFFF) / 32768.0f - 1.0f;
}

Samples make(double seconds, const std::function<double(double t)>& f) {
  Samples s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(double(i) / kRate));
  return s;
}
double env(double t, double attack, double decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}
double tone(double t, double hz) { return std::sin(2 * kPi * hz * t); }

Samples click(double hz) { return make(0.06, [=](double t) { return 0.6 * env(t, 0.002, 0.012) * tone(t, hz); }); }
Samples step(double bright) {
  double lp = 0;
  return make(0.12, [=](double t) mutable {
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
    const double hz = 2400 + 300 * ((k * 7) % 4);
    for (size_t i = 0; i + start < s.size(); ++i) {
      const double t = double(i) / kRate;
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
    const int n = static_cast<int>(t / beat);
    const double nt = t - n * beat;
    const double hz = 220 * std::pow(2.0, melody[n % 16] / 12.0);
    const double lead = 0.22 * env(nt, 0.02, 0.3) * (tone(t, hz) + 0.3 * tone(t, hz * 2));
    const double drone = 0.12 * (tone(t, 110) + 0.5 * tone(t, 165));
    const double fade = std::min(1.0, std::min(t / 0.2, (seconds - t) / 0.2));
    return (lead + drone) * fade;
  });
}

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
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, og.header_len, f);
    std::fwrite(og.body, 1, og.body_len, f);
  }
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    const size_t n = std::min<size_t>(1024, s.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) buf[0][i] = std::fmax(-1.0f, std::fmin(1.0f, s[pos + i]));
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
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
  struct Entry {
    int n;
    Samples s;
  };
  std::vector<Entry> sounds;
  sounds.push_back({0, click(1400)});  // value up
  sounds.push_back({1, click(900)});   // value down
  sounds.push_back({2, title_music()});
  sounds.push_back({3, chime(330)});   // combat begins
  sounds.push_back({4, chime(523)});   // combat ends
  sounds.push_back({5, coins()});
  sounds.push_back({6, whoosh(1)});    // container opens
  sounds.push_back({7, whoosh(-1)});   // container closes
  sounds.push_back({8, chime(660)});   // level up
  sounds.push_back({10, whoosh(-1)});  // inventory closes
  for (int n : {11, 12, 16, 25, 26, 27, 209, 210}) sounds.push_back({n, click(700 + n * 13)});
  sounds.push_back({33, chime(392)});  // town entry
  sounds.push_back({65, death_cry()});
  sounds.push_back({98, sword_hit()});  // riposte
  sounds.push_back({99, sword_hit()});  // parry
  sounds.push_back({224, click(2200)});  // title button hover
  for (int k = 0; k < 8; ++k) sounds.push_back({320 + k, step(0.15 + 0.08 * k)});
  for (const Entry& e : sounds) {
    const std::string path = dir + "SND" + std::to_string(e.n) + ".ogg";
    if (!write_ogg(path, e.s)) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  std::printf("sound_gen: %zu sounds\n", sounds.size());
  if (argc > 2) std::ofstream(argv[2]) << sounds.size() << "\n";
  return 0;
}
