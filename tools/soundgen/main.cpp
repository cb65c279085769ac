// Synthesises every sound clip of the game into a folder of 16-bit mono WAV files.
//   sudsy_soundgen OUT_DIR            write all clips
//   sudsy_soundgen --check OUT_DIR    write them, read them back, print their measures and fail on a bad one
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "clip_check.h"
#include "wav_file.h"

namespace {

using namespace sudsy::soundgen;

const char* KindName(ClipKind kind) {
    switch (kind) {
    case ClipKind::OneShot:
        return "one-shot";
    case ClipKind::Loop:
        return "loop";
    case ClipKind::Music:
        return "music";
    }
    return "?";
}

// Reads the written files back from `dir` rather than measuring the clips in memory, so a fault in
// writing shows up too. A bad clip clears `ok` but the loop goes on, so one run lists all the
// problems.
bool CheckAll(const std::filesystem::path& dir) {
    bool ok = true;
    std::printf("%-22s %-8s %7s %8s %8s %9s %9s\n", "clip", "kind", "seconds", "peak dB", "rms dB", "seam",
                "near seam");
    for (const ClipSpec& spec : Catalogue::All()) {
        std::string error;
        const auto samples = WavFile::Read(dir / spec.file, error);
        // An unreadable file has no samples to measure, so it is counted as failed and the next
        // clip is taken.
        if (!samples) {
            std::printf("%-22s FAILED: %s\n", spec.file.c_str(), error.c_str());
            ok = false;
            continue;
        }
        const ClipStats stats = ClipCheck::Measure(*samples);
        std::printf("%-22s %-8s %7.3f %8.2f %8.2f %9.5f %9.5f\n", spec.file.c_str(), KindName(spec.kind), stats.seconds,
                    stats.peakDb, stats.rmsDb, stats.seamStep, stats.localStep);
        for (const std::string& problem : ClipCheck::Problems(stats, spec.kind)) {
            std::printf("%-22s FAILED: %s\n", spec.file.c_str(), problem.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace

// Exit status 2 is wrong usage, 1 a failed write, caught exception or failed check, and 0 success.
int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is only looked at when there are two arguments.
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] OUT_DIR\n", argv[0]);
        return 2;
    }
    // The folder is the last argument in both accepted forms.
    const std::filesystem::path dir = argv[argc - 1];
    try {
        std::filesystem::create_directories(dir);
        for (const ClipSpec& spec : Catalogue::All()) {
            // The first failed write ends the run; clips written before it stay in the folder.
            if (!WavFile::Write(dir / spec.file, Catalogue::Render(spec).Samples())) {
                std::fprintf(stderr, "sudsy_soundgen: cannot write %s\n", (dir / spec.file).c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sudsy_soundgen: %s\n", e.what());
        return 1;
    }
    std::printf("sudsy_soundgen: wrote %zu clips to %s\n", Catalogue::All().size(), dir.c_str());
    if (check) {
        return CheckAll(dir) ? 0 : 1;
    }
    return 0;
}
