// Writes the notes tests' tiny VP8 WebM samples: 64x48, 30 frames a second,
// a key frame at 0 s and at 1 s, colours drifting from red-purple towards
// grey-green. Debian's libvpx (installed with Qt Multimedia's FFmpeg) is
// loaded at run time, as no development headers are installed: only the
// fields this needs are touched, and their places are checked against the
// encoder's own defaults first. The Matroska elements are written by hand.
//
//   g++ -O1 -o make-webm-samples make-webm-samples.cpp -ldl
//   ./make-webm-samples sample-vp8.webm 45 && ./make-webm-samples short-vp8.webm 15
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

static void vint(Bytes& out, uint64_t v)
{
    int len = 1;
    while (len < 8 && v >= (1ULL << (7 * len)) - 1)
        ++len;
    for (int i = len - 1; i >= 0; --i) {
        uint8_t b = uint8_t(v >> (8 * i));
        if (i == len - 1)
            b |= uint8_t(0x80 >> (len - 1));
        out.push_back(b);
    }
}
static void id(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        if ((v >> shift) || shift == 0) {
            for (int s = shift; s >= 0; s -= 8)
                out.push_back(uint8_t(v >> s));
            return;
        }
}
static Bytes el(uint32_t i, const Bytes& body)
{
    Bytes out;
    id(out, i);
    vint(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
static Bytes uintEl(uint32_t i, uint64_t v)
{
    Bytes b;
    int n = 1;
    while (n < 8 && (v >> (8 * n)))
        ++n;
    for (int k = n - 1; k >= 0; --k)
        b.push_back(uint8_t(v >> (8 * k)));
    return el(i, b);
}
static Bytes strEl(uint32_t i, const std::string& s)
{
    return el(i, Bytes(s.begin(), s.end()));
}
static Bytes floatEl(uint32_t i, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    Bytes b;
    for (int k = 7; k >= 0; --k)
        b.push_back(uint8_t(bits >> (8 * k)));
    return el(i, b);
}
static void cat(Bytes& a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
}

int main(int argc, char** argv)
{
    const char* outPath = argc > 1 ? argv[1] : "sample-vp8.webm";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 45;
    void* lib = dlopen("libvpx.so.7", RTLD_NOW);
    if (!lib) {
        std::fprintf(stderr, "no libvpx\n");
        return 1;
    }
    auto iface = (void* (*)())dlsym(lib, "vpx_codec_vp8_cx");
    auto configDefault = (int (*)(void*, void*, unsigned))dlsym(lib, "vpx_codec_enc_config_default");
    auto initVer = (int (*)(void*, void*, const void*, long, int))dlsym(lib, "vpx_codec_enc_init_ver");
    auto imgWrap
        = (void* (*)(void*, int, unsigned, unsigned, unsigned, unsigned char*))dlsym(lib, "vpx_img_wrap");
    auto encode = (int (*)(void*, const void*, int64_t, unsigned long, long, unsigned long))dlsym(
        lib, "vpx_codec_encode");
    auto cxData = (const void* (*)(void*, const void**))dlsym(lib, "vpx_codec_get_cx_data");
    alignas(16) static uint8_t cfg[8192];
    alignas(16) static uint8_t ctx[1024];
    alignas(16) static uint8_t img[1024];
    void* vp8 = iface();
    if (configDefault(vp8, cfg, 0) != 0) {
        std::fprintf(stderr, "config\n");
        return 1;
    }
    unsigned* u = reinterpret_cast<unsigned*>(cfg);
    int* tb = reinterpret_cast<int*>(cfg + 28);
    if (u[3] != 320 || u[4] != 240 || tb[0] != 1 || tb[1] != 30) {
        std::fprintf(stderr, "unexpected layout %u %u %d %d\n", u[3], u[4], tb[0], tb[1]);
        return 1;
    }
    const unsigned W = 64, H = 48;
    u[3] = W;
    u[4] = H;
    // The first ABI version the encoder accepts.
    int ver = -1;
    for (int v = 1; v < 64; ++v) {
        std::memset(ctx, 0, sizeof ctx);
        if (initVer(ctx, vp8, cfg, 0, v) == 0) {
            ver = v;
            break;
        }
    }
    if (ver < 0) {
        std::fprintf(stderr, "no ABI version fits\n");
        return 1;
    }
    std::fprintf(stderr, "encoder ABI %d\n", ver);

    std::vector<uint8_t> frame(W * H * 3 / 2);
    struct Packet
    {
        Bytes data;
        int64_t pts;
        bool key;
    };
    std::vector<Packet> packets;
    auto drain = [&] {
        const void* iter = nullptr;
        while (const uint8_t* pkt = static_cast<const uint8_t*>(cxData(ctx, &iter))) {
            if (*reinterpret_cast<const int*>(pkt) != 0)
                continue;
            const uint8_t* buf = *reinterpret_cast<const uint8_t* const*>(pkt + 8);
            size_t sz = *reinterpret_cast<const size_t*>(pkt + 16);
            int64_t pts = *reinterpret_cast<const int64_t*>(pkt + 24);
            uint32_t flags = *reinterpret_cast<const uint32_t*>(pkt + 40);
            packets.push_back({ Bytes(buf, buf + sz), pts, (flags & 1) != 0 });
        }
    };
    for (int f = 0; f < frames; ++f) {
        for (unsigned y = 0; y < H; ++y)
            for (unsigned x = 0; x < W; ++x)
                frame[y * W + x] = uint8_t(40 + ((x + 2 * f) * 3 + y * 2) % 180);
        uint8_t* uPlane = frame.data() + W * H;
        uint8_t* vPlane = uPlane + W * H / 4;
        std::memset(uPlane, 90 + f, W * H / 4);
        std::memset(vPlane, 200 - f, W * H / 4);
        imgWrap(img, 0x102, W, H, 1, frame.data());
        const long force = f == 30 ? 1 : 0;
        if (encode(ctx, img, f, 1, force, 1000000) != 0) {
            std::fprintf(stderr, "encode %d\n", f);
            return 1;
        }
        drain();
    }
    encode(ctx, nullptr, -1, 1, 0, 1000000);
    drain();
    std::fprintf(stderr, "%zu packets\n", packets.size());

    Bytes file;
    Bytes ebml;
    cat(ebml, uintEl(0x4286, 1));
    cat(ebml, uintEl(0x42F7, 1));
    cat(ebml, uintEl(0x42F2, 4));
    cat(ebml, uintEl(0x42F3, 8));
    cat(ebml, strEl(0x4282, "webm"));
    cat(ebml, uintEl(0x4287, 2));
    cat(ebml, uintEl(0x4285, 2));
    cat(file, el(0x1A45DFA3, ebml));

    Bytes info;
    cat(info, uintEl(0x2AD7B1, 1000000));
    cat(info, floatEl(0x4489, frames * 1000.0 / 30));
    cat(info, strEl(0x4D80, "veyrune-sample"));
    cat(info, strEl(0x5741, "veyrune-sample"));
    Bytes video;
    cat(video, uintEl(0xB0, W));
    cat(video, uintEl(0xBA, H));
    Bytes track;
    cat(track, uintEl(0xD7, 1));
    cat(track, uintEl(0x73C5, 1));
    cat(track, uintEl(0x83, 1));
    cat(track, strEl(0x86, "V_VP8"));
    cat(track, el(0xE0, video));
    Bytes cluster;
    cat(cluster, uintEl(0xE7, 0));
    for (const Packet& p : packets) {
        Bytes block;
        block.push_back(0x81);
        const int16_t ms = int16_t(p.pts * 1000 / 30);
        block.push_back(uint8_t(ms >> 8));
        block.push_back(uint8_t(ms));
        block.push_back(p.key ? 0x80 : 0x00);
        cat(block, p.data);
        cat(cluster, el(0xA3, block));
    }
    Bytes segment;
    cat(segment, el(0x1549A966, info));
    cat(segment, el(0x1654AE6B, el(0xAE, track)));
    cat(segment, el(0x1F43B675, cluster));
    cat(file, el(0x18538067, segment));
    FILE* out = std::fopen(outPath, "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    std::fprintf(stderr, "%zu bytes\n", file.size());
    return 0;
}
