/*
 * Feeds a float buffer through libvorbis block by block and gathers the finished Ogg pages in one
 * byte vector. Samples become analysis blocks, blocks become packets, and packets enter the
 * stream, which hands out pages for Append to copy. The three header packets have to go in before
 * the audio, and a write of zero samples ends the stream.
 */
#include "content/sounds/Ogg.h"

#include <algorithm>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace tp::content::sound {
namespace {

constexpr int kSerial = 0x54505031;  // any fixed number: the bytes must not change from run to run
constexpr int kBlock = 1024;         // samples handed to the encoder at a time

// Copies at once, because a page only points into the stream's own memory, which later calls on
// that stream may reuse.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> EncodeOgg(std::span<const float> samples, int sampleRate, float quality) {
    std::vector<unsigned char> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Non-zero means the encoder refuses this rate or quality; only info exists by then, so it
    // alone is cleared.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers on pages of their own, so that audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    size_t at = 0;
    bool ended = false;
    while (!ended) {
        // 44100 samples take 43 full blocks, one of 68, then a pass with n = 0; empty input starts
        // with that last pass.
        const size_t n = std::min<size_t>(kBlock, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // One write may complete no block or several, so this drains whatever is ready before more
        // samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Ends the loop even if no page carried the end mark, flushing what the stream still
        // holds.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
            ended = true;
        }
    }

    // Torn down in reverse order of setup: the block and the analysis state refer to info, so it
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace tp::content::sound
