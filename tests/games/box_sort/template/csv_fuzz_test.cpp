/*
 * Feeds damaged CSV text to the template's readers and checks that each call either returns or
 * raises a CsvError with a message. Good tables from SeedTables go through Mutator, and Survives
 * hands the result to one entry of Readers at a time. The generator starts from a fixed number, so
 * a reported reader name and input index lead back to the same text as long as the seed tables
 * stay the same. A second test covers size instead of damage, with one very long line and a long
 * run of empty ones.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/resources.h"
#include "games/box_sort/template/csv_helper.h"
#include "games/box_sort/template/csv_parse.h"
#include "games/box_sort/template/csv_record_reader.h"
#include "games/box_sort/template/csv_samples.h"
#include "games/box_sort/template/csv_table_reader.h"
#include "games/box_sort/template/item.h"
#include "support/test_environment.h"

using namespace game_template;

namespace {

struct IdValues {
    int maxhp = 0;
    std::string type;
    std::vector<int> intarray;
    static constexpr const char* FullName = "Fuzz.IdValues";
    static void Fields(engine::records::Fields<IdValues>& f) {
        f("maxhp", &IdValues::maxhp);
        f("type", &IdValues::type);
        f("intarray", &IdValues::intarray);
    }
};

/// Damaged tables made from good ones, repeatable from the seed.
class Mutator {
public:
    explicit Mutator(std::vector<std::string> seeds) : seeds_(std::move(seeds)) {}

    std::string Next() {
        // The order of the draws is part of the result: a further Pick here or in Edit shifts the
        // inputs that come after it.
        std::string text = seeds_[Pick(seeds_.size())];
        int edits = 1 + static_cast<int>(Pick(4));
        // The one to four edits build on each other, so a later one may cut or flip what an
        // earlier one inserted.
        for (int e = 0; e < edits; ++e) Edit(text);
        return text;
    }

private:
    // An n of 0 returns 0 without a draw, because a remainder by zero is undefined.
    std::size_t Pick(std::size_t n) { return n == 0 ? 0 : random_() % n; }

    void Edit(std::string& text) {
        // The position may equal the size, so an insertion can also land after the last byte.
        std::size_t at = Pick(text.size() + 1);
        switch (Pick(8)) {
            case 0:  // a flipped byte
                // An earlier cut may have left no bytes, and then there is nothing to flip.
                if (!text.empty()) text[Pick(text.size())] ^= static_cast<char>(1 << Pick(8));
                break;
            case 1: {  // cut just inside a quote
                // The quote itself is kept: the text a,"b" searched from 0 becomes a," and so ends
                // in an open quote. With no quote from that position on, the text is simply cut
                // there.
                auto quote = text.find('"', at);
                text.resize(quote == std::string::npos ? at : quote + 1);
                break;
            }
            case 2:
                text.insert(at, "\r");
                break;
            case 3:
                text.insert(at, Pick(2) ? ",," : "~~");
                break;
            case 4:
                // The length is needed, since a string built from the literal alone would stop at
                // the null byte and be empty.
                text.insert(at, std::string("\0", 1));
                break;
            case 5:
                // The bytes ff and fe do not occur in valid UTF-8, and c3 opens a two-byte
                // sequence without bringing its second byte.
                text.insert(at, Pick(2) ? "\xff\xfe" : "\xc3");
                break;
            case 6:
                // Each byte goes in at the same position, so the eight stand in the reverse of the
                // order they were drawn in.
                for (int i = 0; i < 8; ++i) text.insert(at, 1, static_cast<char>(random_()));
                break;
            default:
                text.insert(at, Pick(2) ? "\"" : "\\");
                break;
        }
    }

    std::vector<std::string> seeds_;
    std::mt19937 random_{20261228};
};

std::vector<std::string> SeedTables() {
    std::vector<std::string> seeds = {
        "a,b\n1,2\n",
        "name,group\n\"x|y\",1\nq,1\nr,-1\ns,2\n",
        "x,\"a,b\",y\r\n\"say \"\"hi\"\"\",\"a\\nb\"\n",
        "key,value\nmaxhp,100\ntype,boss\nlevel_12_b,1~2~3\nintarray,\"1,2.5\"\n",
        "Resources:Gold:100\nResources:7:abc",
    };
    // A table that cannot be loaded is left out without an error here; the check for seven seeds,
    // five literals and two files, is what notices it.
    for (const char* path : {"box_sort/spawn_enemy.csv", "box_sort/groups.csv"})
        if (auto text = engine::Resources::LoadText(path)) seeds.push_back(*text);
    return seeds;
}

/// Runs `read` on `text`: it must return or raise a CsvError that says something.
void Survives(const std::function<void(const std::string&)>& read, const std::string& text) {
    // What the reader returns is dropped, as only the way it ends matters. The narrower handler
    // stands first because handlers are tried in order.
    try {
        read(text);
    } catch (const CsvError& error) {
        ASSERT_GT(std::string(error.what()).size(), 0u);
    } catch (const std::exception& error) {
        FAIL() << "not a CsvError: " << error.what();
    }
}

struct Reader {
    const char* name;
    std::function<void(const std::string&)> read;
};

// Each entry fixes the extra arguments of one call, so that the tests can treat the readers alike.
// The grouping entries parse with Read first, and an error from either step counts for them.
std::vector<Reader> Readers() {
    return {
        {"Read",
         [](const std::string& t) {
             CSVReader::Read(engine::TextAsset{"f", t});
         }},
        {"ReadLower", [](const std::string& t) { CSVReader::Read(t, true); }},
        {"ReadSpecialSplit",
         [](const std::string& t) { CSVReader::ReadSpecialSplit(t, false, ";|~"); }},
        {"ReadPro",
         [](const std::string& t) {
             CSVReader::ReadPro(engine::TextAsset{"f", t});
         }},
        {"getListGroupCSV",
         [](const std::string& t) {
             CSVHelper::getListGroupCSV(CSVReader::Read(t, false), "group");
         }},
        {"GetListGroupCSV",
         [](const std::string& t) {
             CSVHelper::GetListGroupCSV(CSVReader::Read(t, false), "group");
         }},
        {"GetIdFromFileName", [](const std::string& t) { CSVHelper::GetIdFromFileName(t); }},
        {"ParseCsv", [](const std::string& t) { Tavrel::CsvTools::ParseCsvText(t, ','); }},
        {"Deserialize",
         [](const std::string& t) {
             Tavrel::CsvTools::CsvReader::Deserialize<Tavrel::CsvTools::Tutorials::SpawnEnemy>(t);
         }},
        {"DeserializeIdValue",
         [](const std::string& t) {
             Tavrel::CsvTools::CsvReader::DeserializeIdValue<IdValues>(t, 0, 1);
         }},
        {"Item", [](const std::string& t) { (void)Item{t}; }},
    };
}

TEST(CsvFuzz, DamagedTablesReturnOrRaiseCsvError) {
    testsupport::TestEnvironment env;
    auto seeds = SeedTables();
    ASSERT_EQ(seeds.size(), 7u);
    for (const auto& reader : Readers()) {
        // A new Mutator for each reader restarts the sequence, so input 42 is the same text
        // whichever reader is named.
        Mutator mutator(seeds);
        for (int i = 0; i < 10000; ++i) {
            Survives(reader.read, mutator.Next());
            // The assertions in Survives only leave Survives itself, so the loop has to ask for
            // the failure and stop, or one fault could be reported thousands of times.
            if (HasFatalFailure() || HasFailure()) {
                ADD_FAILURE() << reader.name << " input " << i;
                return;
            }
        }
    }
}

TEST(CsvFuzz, HugeLineAndManyEmptyLines) {
    testsupport::TestEnvironment env;
    // The first cell holds 1048576 letters, and the 1 after it gives the grouping readers a valid
    // integer tag.
    std::string huge = "a,group\n" + std::string(1 << 20, 'x') + ",1";
    std::string empties = "a,group\n" + std::string(100000, '\n');
    for (const auto& reader : Readers()) {
        Survives(reader.read, huge);
        Survives(reader.read, empties);
    }
    auto rows = CSVReader::Read(huge, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["a"].size(), 1u << 20);
    // Every line end after the header starts a line, the last one empty too.
    EXPECT_EQ(CSVReader::ReadPro(engine::TextAsset{"f", empties})["a"].size(), 100001u);
    // Read skips lines without content, so the text that gave ReadPro 100001 values gives no rows
    // here.
    EXPECT_TRUE(CSVReader::Read(empties, false).empty());
}

}  // namespace
