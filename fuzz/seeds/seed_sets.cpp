// Writes the generated seeds of the question file fuzz target: sets of every
// density from sparse up to the busiest set the format holds, so that the
// fuzzer starts from whole files of every size a user meets. The hand-made
// seeds beside them (broken and unusual files) are not made here.
//   kwe_fuzz_seeds DIR           writes them into DIR
//   kwe_fuzz_seeds --check DIR   fails unless DIR holds them as made here
// Each file is read back and written again before it is kept: a seed that
// the reader refused would only teach the fuzzer the refusal.

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "busiest_set.h"
#include "file/format/question_file.h"
#include "model/item_edits.h"

namespace {

using namespace kwe;

// Keeps `part` of every `whole` entries of each table of `full`, and as much
// of its title. The traps kept are spread over the map, not one block of rows.
Question thinned(const Question &full, int part, int whole)
{
    Question q = full;
    q.Title.resize(q.Title.size() * part / whole);

    q.RoomCount = static_cast<int16_t>(kMaxRooms * part / whole);

    const int monsters = kMaxMonsters * part / whole;
    for (int m = monsters + 1; m <= kMaxMonsters; ++m)
        q.Monsters[m].Kind = kEmptyKind;
    q.MonsterCount = static_cast<int16_t>(monsters);

    const int items = kMaxItems * part / whole;
    for (int x = 1; x <= kMapColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            const int slot = q.ItemAt(x, y);
            if (isPoolSlot(slot) && slot > items)
                deleteItem(q, slot, x, y);
        }
    }

    for (int x = 1; x <= kMapColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            // Diagonal stripes: every row and every column keeps its share.
            if ((x * 5 + y * 7) % whole >= part)
                q.TrapAt(x, y) = kNoTrap;
        }
    }
    return q;
}

struct Seed {
    std::string_view name;
    QuestionBank bank;
};

// The generated seeds, by file name.
std::vector<Seed> seeds()
{
    const QuestionBank busiest = bench::busiestSet();

    // One eighth of everything in every question.
    QuestionBank sparse;
    for (size_t q = 0; q < busiest.size(); ++q)
        sparse[q] = thinned(busiest[q], 1, 8);

    // Every density in one set: question 1 holds nothing but its map, question
    // 10 is at the limits.
    QuestionBank graded;
    for (size_t q = 0; q < busiest.size(); ++q)
        graded[q] = thinned(busiest[q], static_cast<int>(q), kQuestionCount - 1);

    return {{"sparse.kw", sparse}, {"graded.kw", graded}, {"busiest.kw", busiest}};
}

// The file of a seed, or nothing when it would not read back as written.
std::optional<std::string> fileOf(const Seed &seed)
{
    EncodeResult file = encodeQuestionFile(seed.bank);
    const ReadResult back = file.ok ? decodeQuestionFile(file.bytes) : ReadResult{};
    if (back.status != ReadStatus::Ok || back.versionDiffers || encodeQuestionFile(back.bank).bytes != file.bytes) {
        std::fprintf(stderr, "kwe_fuzz_seeds: %.*s does not read back as written\n", static_cast<int>(seed.name.size()),
                     seed.name.data());
        return std::nullopt;
    }
    return std::move(file.bytes);
}

std::optional<std::string> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        std::fprintf(stderr, "kwe_fuzz_seeds: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[argc - 1];
    bool ok = true;
    for (const Seed &seed : seeds()) {
        const std::optional<std::string> bytes = fileOf(seed);
        if (!bytes) {
            ok = false;
            continue;
        }
        const std::string path = dir + "/" + std::string(seed.name);
        if (!check) {
            ok = writeFile(path, *bytes) && ok;
        } else if (readFile(path) != bytes) {
            std::fprintf(stderr, "kwe_fuzz_seeds: %s is not what the generator makes; run make fuzz-seeds\n",
                         path.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
