// A small Ogg Vorbis writer for the sound tests: a sine tone, encoded with libvorbisenc.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qtest {

// The page's pointers lead into memory owned by the Ogg stream, so the bytes are copied before the
// next page is asked for.
inline void append_page(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// ms milliseconds of a 440 Hz tone, mono, at the given rate.
inline std::vector<uint8_t> encode_tone_ogg(int ms, int rate = 22050) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // If the encoder refuses the settings, the result is an empty vector, which callers can test
  // for.
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) return out;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1234);
  ogg_packet header, comments, codebooks;
  // A Vorbis stream must open with these three packets in this order. Flushing them right away
  // makes the audio start on a page of its own, as the format requires.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) append_page(out, page);

  // 100 ms at 22050 Hz is 2205 frames, fed in as 1024, 1024 and 157.
  const int frames = rate * ms / 1000;
  int done = 0, packets = 0;
  bool eos = false;
  while (!eos) {
    int n = std::min(1024, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      // The phase is counted from done + i, so the tone runs on without a jump between chunks.
      for (int i = 0; i < n; ++i) buffer[0][i] = 0.5f * std::sin(2 * 3.14159265f * 440.0f * (done + i) / rate);
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      // Writing zero frames marks the end of the sound. The encoder then releases its last blocks,
      // and the final page carries the end flag that stops the outer loop.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        // Short pages (16 packets), so even a short sound has several to cut between.
        auto next_page = [&] { return ++packets % 16 == 0 ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page); };
        while (next_page()) {
          append_page(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  // Everything is cleared in reverse order of setup; vd refers to vi, so vi goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace qtest
