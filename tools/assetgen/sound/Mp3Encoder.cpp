#include "tools/assetgen/sound/Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>
#include <vector>

namespace assetgen {
namespace {

struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::string encodeMp3(const Sound& sound, int kbps) {
  std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  if (!lame) return {};
  lame_global_flags* gf = lame.get();
  bool stereo = sound.channels == 2;
  lame_set_in_samplerate(gf, Sound::kRate);
  lame_set_out_samplerate(gf, Sound::kRate);
  lame_set_num_channels(gf, sound.channels);
  lame_set_mode(gf, stereo ? JOINT_STEREO : MONO);
  lame_set_brate(gf, kbps);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 2);
  // LAME turns its input down by 5 % to spare decoders from clipping; our sounds are mastered
  // with headroom of their own, so they go in at the level they were made at.
  lame_set_scale(gf, 1 / 0.95f);
  // The LAME tag tells the decoder how many samples the encoder put before and after the sound,
  // so an effect starts the moment it is played and the music loops without a gap.
  lame_set_bWriteVbrTag(gf, 1);
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) return {};

  const int frames = static_cast<int>(sound.frames());
  std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
  for (size_t i = 0; i < static_cast<size_t>(frames); ++i) {
    left[i] = sound.samples[i * static_cast<size_t>(sound.channels)];
    right[i] = stereo ? sound.samples[i * 2 + 1] : left[i];
  }
  std::vector<unsigned char> buffer(static_cast<size_t>(frames) * 5 / 4 + 7200);
  int size = lame_encode_buffer_ieee_float(gf, left.data(), right.data(), frames, buffer.data(),
                                           static_cast<int>(buffer.size()));
  if (size < 0) return {};
  std::string out(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(size));
  size = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
  if (size < 0) return {};
  out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(size));
  // The encoder left an empty first frame for the tag, known only now that the end is written.
  size_t tag = lame_get_lametag_frame(gf, buffer.data(), buffer.size());
  if (tag == 0 || tag > buffer.size() || tag > out.size()) return {};
  out.replace(0, tag, reinterpret_cast<const char*>(buffer.data()), tag);
  return out;
}

}  // namespace assetgen
