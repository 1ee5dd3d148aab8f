#include "BoundedRun.h"
#include "BuildFakes.h"
#include "CardPackage.h"
#include "CardPackageText.h"
#include "FileSizeLimit.h"
#include "PlayerScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void Append(CardScript& script, EventCells cells) { script.WriteEventRow(script.RowCount() - 1, false, cells); }

// The text event's objects, as the placement would attach them.
void Place(CardEvent& row, int x, int y) {
    row.DataTexte = std::make_unique<TDataTexte>(TDataTexte{{}, taLeftJustify, false, x, y});
    row.TextImage = std::make_unique<TGifFile>();
    TColorTable two;
    InitColorTable(two, 2);
    TByteArray2D pixels(5, 3);
    pixels.Set(2, 2, 1);
    row.TextImage->AddImage(two, pixels);
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::string GifOf(const TPicture& picture) {
    TColorTable colors;
    const TByteArray2D indices = BitmapToIndexed(picture.View(), colors);
    TGifFile gif;
    gif.AddImage(colors, indices);
    return Bytes(gif.SaveToMemory());
}

class CardBuild : public ::testing::Test {
protected:
    BuildBench bench;
    CardScript script;
    std::string stub = ReadText(bench.ProgramDir + "model.ex_");
};

TEST_F(CardBuild, TheWorkedExampleByteForByte) {
    const std::string picture = bench.AddPicture("sky.bmp", 320, 200);
    const std::string wave = bench.WriteFile("bell.wav", TinyWav("bell"));
    const std::string midi = bench.WriteFile("tune.mid", TinyMidi());
    Append(script, {"Background", picture, "Blinds", "3"});
    Append(script, {"Text", "Happy\rBirthday\r", "Slide Left ", "2"});
    Place(script.Row(3), 40, 25);
    Append(script, {"Sound effect", wave, "None", "None"});
    Append(script, {"Pause", "None", "None", "2"});
    Append(script, {"Music", midi, "None", "None"});
    Append(script, {"Restore Background", "", "Zoom", "1"});
    ASSERT_EQ(script.RowCount(), 9);

    ASSERT_TRUE(bench.Build(script));

    const std::string playerScript = "320\r\n200\r\ns1: :1000,320,200\r\nt5:fond2.gif:3000\r\n"
                                     "a3:Texte3.gif:2000,40,25\r\nWave:Wave4.wav\r\nWait:2000\r\n"
                                     "Midi:Midi6.mid\r\nt11:%:1000\r\n";
    ASSERT_EQ(playerScript.size(), 129u);
    TPicture reduced = bench.Pictures.ByPath[picture];
    for (auto& p : reduced.Pixels) p |= 1;
    const std::string fond = GifOf(reduced);
    const std::string texte = Bytes(script.Row(3).TextImage->SaveToMemory());
    EXPECT_EQ(ReadText(bench.Output()), stub + PackageOf({{"fond2.gif", fond},
                                                          {"Texte3.gif", texte},
                                                          {"Wave4.wav", ReadText(wave)},
                                                          {"Midi6.mid", ReadText(midi)},
                                                          {"script.txt", playerScript}}));
    EXPECT_EQ(bench.Messages.Shown, std::vector<std::string>{"The card has been successfully created"});
    EXPECT_EQ(bench.Pictures.Reduced, std::vector<std::string>{picture}) << "a BMP is reduced, once";

    // The packed files and the manifest are gone; the media made are listed for clean-up.
    for (const char* name : {"fond2.gif", "Texte3.gif", "Wave4.wav", "Midi6.mid", "script.txt", "temp.txt"})
        EXPECT_FALSE(fs::exists(bench.ProgramDir + name)) << name;
    EXPECT_EQ(bench.TempFiles, (std::vector<std::string>{bench.ProgramDir + "temp.txt", bench.ProgramDir + "script.txt",
                                                         bench.ProgramDir + "fond2.gif", bench.ProgramDir + "Texte3.gif",
                                                         bench.ProgramDir + "Wave4.wav", bench.ProgramDir + "Midi6.mid"}));
    struct stat info {};
    ASSERT_EQ(::stat(bench.Output().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0111u) << "a card is executable by everyone who can read it";
    EXPECT_FALSE(bench.Progress.Visible);
}

TEST_F(CardBuild, StartUpOnlyCardAndItsProgress) {
    ASSERT_TRUE(bench.Build(script));
    const std::string playerScript = "0\r\n0\r\ns1: :1000,0,0\r\n";
    EXPECT_EQ(playerScript.size(), 21u);
    EXPECT_EQ(ReadText(bench.Output()), stub + PackageOf({{"script.txt", playerScript}}));
    // R = 3: 0, 10, 20, window opening (2 * 70 div 3 + 20), 90, the one packed file, 100.
    EXPECT_EQ(bench.Progress.Values, (std::vector<int>{0, 10, 20, 66, 90, 100, 100}));
    EXPECT_EQ(bench.Progress.Labels, (std::vector<std::string>{"\rInitializing...", "\rSaving Open Window ...\rTransition #1",
                                                               "\rCompacting..."}));
}

TEST_F(CardBuild, ProgressSequences) {
    Append(script, {"Background", bench.AddPicture("a.bmp", 4, 4), "Zoom", "1"});
    ASSERT_TRUE(bench.Build(script));
    EXPECT_EQ(bench.Progress.Values, (std::vector<int>{0, 10, 20, 55, 64, 72, 90, 75, 100, 100}));

    RecordingProgress& p = bench.Progress;
    p.Values.clear();
    Append(script, {"Pause", "None", "None", "1"});
    Append(script, {"Sound effect", bench.WriteFile("s.wav", TinyWav("w")), "None", "None"});
    Append(script, {"Background", bench.AddPicture("b.gif", 2, 2), "Zoom", "1"});
    Append(script, {"Something else", "", "", ""});
    Append(script, {"Music", bench.WriteFile("m.mid", TinyMidi()), "None", "None"});
    ASSERT_EQ(script.RowCount(), 9);
    // Rebuilding to the same path replaces the card.
    ASSERT_TRUE(bench.Build(script));
    // R = 9: row r steps to (r + 1) * 70 div 9 + 20, row 6 (no kind) takes no step; the
    // backgrounds' mid-steps are the nearest integers to 2.5 * 70 / 9 = 19.4 and 5.5 * 70 / 9 =
    // 42.8, plus 20; then 90 and the five packed files.
    EXPECT_EQ(p.Values, (std::vector<int>{0, 10, 20, 35, 39, 43, 51, 58, 63, 66, 82, 90, 60, 70, 80, 90, 100, 100}));
    EXPECT_EQ(bench.Pictures.Reduced.back(), bench.Root.string() + "/a.bmp") << "a GIF is not reduced";
    EXPECT_NE(ReadText(bench.Output()).find("Wait:1000\r\nWave:Wave4.wav\r\nt11:fond5.gif:1000\r\nMidi:Midi7.mid\r\n"),
              std::string::npos);
}

TEST_F(CardBuild, BackgroundMidStepsRoundHalvesToEven) {
    // R = 10: the mid-steps of rows 2 and 3 are 2.5 * 7 = 17.5 and 3.5 * 7 = 24.5 exactly.
    Append(script, {"Background", bench.AddPicture("a.bmp", 2, 2), "Zoom", "1"});
    Append(script, {"Background", bench.AddPicture("b.bmp", 2, 2), "Zoom", "1"});
    for (int i = 0; i < 5; ++i) Append(script, {"Pause", "None", "None", "1"});
    ASSERT_EQ(script.RowCount(), 10);
    ASSERT_TRUE(bench.Build(script));
    const std::vector<int> start(bench.Progress.Values.begin(), bench.Progress.Values.begin() + 7);
    EXPECT_EQ(start, (std::vector<int>{0, 10, 20, 34, 38, 41, 44}));
}

TEST_F(CardBuild, MediaEdgeCases) {
    const std::string empty = bench.WriteFile("empty.wav", TinyWav(""));
    const std::string bell = bench.WriteFile("bell.wav", TinyWav("ding"));
    for (int i = 0; i < 8; ++i) Append(script, {"Pause", "None", "None", "1"});
    Append(script, {"Sound effect", empty, "None", "None"});
    Append(script, {"Sound effect", bell, "None", "None"});
    Append(script, {"Sound effect", bell, "None", "None"});
    ASSERT_TRUE(bench.Build(script));
    // Row numbers of two digits; a sound without samples; two copies of one file.
    std::string playerScript = "0\r\n0\r\ns1: :1000,0,0\r\n";
    for (int i = 0; i < 8; ++i) playerScript += "Wait:1000\r\n";
    playerScript += "Wave:Wave10.wav\r\nWave:Wave11.wav\r\nWave:Wave12.wav\r\n";
    EXPECT_EQ(ReadText(bench.Output()), stub + PackageOf({{"Wave10.wav", ReadText(empty)},
                                                          {"Wave11.wav", ReadText(bell)},
                                                          {"Wave12.wav", ReadText(bell)},
                                                          {"script.txt", playerScript}}));
}

// A script may name any file as its sound or tune: only what the card plays goes in, and
// anything else stops the build before it is copied.
TEST_F(CardBuild, ASoundOrTuneTheCardCannotPlayStopsTheBuild) {
    const std::string before = bench.WriteFile("out/card.exe", "an earlier card");
    for (const auto& [kind, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"Sound effect", "root:$y$j9T$Kf3:19000:0:99999:7:::\n"}, {"Sound effect", ""},
             {"Sound effect", TinyMidi()}, {"Sound effect", TinyWav("cut").substr(0, 30)},
             {"Music", "-----BEGIN OPENSSH PRIVATE KEY-----\n"}, {"Music", TinyWav("a sound")},
             {"Music", TinyMidi().substr(0, 25)}}) {
        CardScript card;
        const std::string source = bench.WriteFile("secret", bytes);
        Append(card, {kind, source, "None", "None"});
        bench.Messages.Shown.clear();
        EXPECT_FALSE(bench.Build(card));
        EXPECT_EQ(bench.Messages.Shown.at(0), kind == "Music" ? "The midi file '" + source + "' of row 2 is not a MIDI tune."
                                                              : "The Wav file '" + source + "' of row 2 is not a WAV sound.");
        EXPECT_EQ(ReadText(before), "an earlier card");
        EXPECT_FALSE(fs::exists(bench.ProgramDir + "Wave2.wav") || fs::exists(bench.ProgramDir + "Midi2.mid"));
    }
}

TEST_F(CardBuild, MissingPictureStopsInTheSizePass) {
    Append(script, {"Background", (bench.Root / "gone.bmp").string(), "Zoom", "1"});
    const std::string before = bench.WriteFile("out/card.exe", "an earlier card");
    EXPECT_FALSE(bench.Build(script));
    EXPECT_EQ(bench.Messages.Shown, std::vector<std::string>{"The picture '" + (bench.Root / "gone.bmp").string() + "' has not been found."});
    EXPECT_EQ(ReadText(bench.ProgramDir + "script.txt"), "");
    EXPECT_EQ(ReadText(bench.ProgramDir + "temp.txt"), "Fin du fichier executable\r\n");
    EXPECT_EQ(ReadText(before), "an earlier card");
    EXPECT_FALSE(bench.Progress.Visible);
}

TEST_F(CardBuild, MissingWaveLaterKeepsTheMediaMadeBefore) {
    const std::string picture = bench.AddPicture("sky.bmp", 6, 4);
    Append(script, {"Background", picture, "Zoom", "1"});
    Append(script, {"Music", bench.WriteFile("tune.mid", TinyMidi()), "None", "None"});
    Append(script, {"Sound effect", "/nowhere/bell.wav", "None", "None"});
    EXPECT_FALSE(bench.Build(script));
    EXPECT_EQ(bench.Messages.Shown, std::vector<std::string>{"The Wav file '/nowhere/bell.wav' has not been found."});
    EXPECT_FALSE(fs::exists(bench.Output()));
    EXPECT_EQ(bench.TempFiles, (std::vector<std::string>{bench.ProgramDir + "temp.txt", bench.ProgramDir + "script.txt",
                                                         bench.ProgramDir + "fond2.gif", bench.ProgramDir + "Midi3.mid"}));
    for (const auto& f : bench.TempFiles) EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_EQ(ReadText(bench.ProgramDir + "script.txt"), "6\r\n4\r\ns1: :1000,6,4\r\nt11:fond2.gif:1000\r\nMidi:Midi3.mid\r\n");
}

TEST_F(CardBuild, TextWithoutItsImageStopsNamingTheRow) {
    Append(script, {"Background", bench.AddPicture("sky.bmp", 6, 4), "Zoom", "1"});
    Append(script, {"Text", "Hi\r", "Blinds", "1"});
    EXPECT_FALSE(bench.Build(script));
    ASSERT_EQ(bench.Messages.Shown.size(), 1u);
    EXPECT_NE(bench.Messages.Shown[0].find("row 3"), std::string::npos);
    EXPECT_FALSE(fs::exists(bench.Output()));
}

TEST_F(CardBuild, FileErrorsReachTheCallerAndLeaveNoCard) {
    const std::string before = bench.WriteFile("out/card.exe", "an earlier card");
    fs::remove(bench.ProgramDir + "model.ex_");
    try {
        bench.Build(script);
        ADD_FAILURE() << "a missing player stub must fail the build";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_EQ(ReadText(before), "an earlier card") << "the earlier card survives a failed build";
    EXPECT_EQ(fs::directory_iterator(bench.Root / "out")->path().filename(), "card.exe") << "no scratch file is left";
    EXPECT_FALSE(bench.Progress.Visible);
    EXPECT_TRUE(bench.Messages.Shown.empty());

    bench.WriteFile("program/model.ex_", "stub");
    EXPECT_THROW(bench.Build(script, (bench.Root / "no-such-folder" / "card.exe").string()), EInOutError);
}

// The card would take the place of the stub or of a file that the build makes and deletes:
// refused before anything is written, whichever spelling names the place.
TEST_F(CardBuild, OutputsThatAreTheBuildsOwnFilesAreRefused) {
    Append(script, {"Background", bench.AddPicture("sky.bmp", 2, 2), "Zoom", "1"});
    bench.TempFiles = {bench.ProgramDir + "Texte9.gif"}; // a text placed earlier
    fs::create_symlink(bench.ProgramDir + "model.ex_", bench.Root / "out" / "link");
    const std::string p = bench.ProgramDir;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {p + "model.ex_", "model.ex_"}, {p + "temp.txt", "temp.txt"},
        {p + "script.txt", "script.txt"}, {p + "fond2.gif", "fond2.gif"},
        {p + "Texte9.gif", "Texte9.gif"}, {p + "../program/./temp.txt", "temp.txt"},
        {(bench.Root / "out" / "link").string(), "model.ex_"}};
    for (const auto& [output, working] : cases) {
        bench.Messages.Shown.clear();
        EXPECT_FALSE(bench.Build(script, output)) << output;
        ASSERT_EQ(bench.Messages.Shown.size(), 1u) << output;
        EXPECT_NE(bench.Messages.Shown[0].find("'" + output + "'"), std::string::npos);
        EXPECT_NE(bench.Messages.Shown[0].find(working + "'"), std::string::npos) << bench.Messages.Shown[0];
    }
    EXPECT_EQ(ReadText(bench.ProgramDir + "model.ex_"), stub);
    EXPECT_EQ(std::distance(fs::directory_iterator(bench.ProgramDir), {}), 1) << "only the stub: nothing written";
    EXPECT_EQ(bench.Progress.Shows, 0);
}

// Limits of the player's 32-bit signed numbers: a notice naming the row or file, and no card.
TEST_F(CardBuild, WhatTheCardsNumbersCannotHoldStopsTheBuild) {
    for (const char* timing : {"2147484", "3000000", "99999999999999999999"}) {
        CardScript card;
        Append(card, {"Pause", "None", "None", timing});
        bench.Messages.Shown.clear();
        EXPECT_FALSE(bench.Build(card)) << timing;
        EXPECT_EQ(bench.Messages.Shown, std::vector<std::string>{"The timing of row 2 (" + std::string(timing) +
                                                                 " seconds) is too long for a card: it must be less "
                                                                 "than 2147484 seconds."});
    }
    Append(script, {"Pause", "None", "None", "2147483"});
    ASSERT_TRUE(bench.Build(script));
    EXPECT_NE(ReadText(bench.Output()).find("Wait:2147483000\r\n"), std::string::npos);

    // A sparse file takes no room: 2 GiB of nothing is refused before it is copied.
    const std::string huge = bench.WriteFile("huge.wav", "");
    fs::resize_file(huge, 2147483648);
    Append(script, {"Sound effect", huge, "None", "None"});
    bench.Messages.Shown.clear();
    EXPECT_FALSE(bench.Build(script, (bench.Root / "out" / "huge").string()));
    EXPECT_EQ(bench.Messages.Shown, std::vector<std::string>{"The file '" + huge +
                                                             "' is too large for a card: a packed file must be "
                                                             "smaller than 2 GiB."});
    EXPECT_FALSE(fs::exists(bench.Root / "out" / "huge"));
    EXPECT_FALSE(fs::exists(bench.ProgramDir + "Wave3.wav"));
}

// A size line that does not match the file appended: the package reader refuses the card, so
// it is an error and the earlier card stays.
TEST_F(CardBuild, ACardThatDoesNotReadBackIsNotCreated) {
    struct OneByteMore final : FileSystem {
        PosixFileSystem real;
        bool Exists(const std::string& path) override { return real.Exists(path); }
        void Copy(const std::string& from, const std::string& to) override { real.Copy(from, to); }
        void Remove(const std::string& path) override { real.Remove(path); }
        int64_t Size(const std::string& path) override { return real.Size(path) + path.ends_with(".wav"); }
    } files;
    Append(script, {"Sound effect", bench.WriteFile("bell.wav", TinyWav("ding")), "None", "None"});
    const std::string before = bench.WriteFile("out/card.exe", "an earlier card");
    try {
        BuildCard(script, bench.Stub(), *bench.WorkDir, before, bench.TempFiles, {bench.Pictures, bench.Progress, bench.Messages, files});
        ADD_FAILURE() << "a card that does not read back was reported as created";
    } catch (const ECardPackageError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("The card '" + before + "' was not created: it does not read back (", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(ReadText(before), "an earlier card");
    EXPECT_TRUE(bench.Messages.Shown.empty());
}

// Whatever stands at a working file's name (a link, a hard link to someone's file) is
// replaced: the file it leads to is never written.
TEST_F(CardBuild, WorkingFilesNeverWriteThroughWhatStandsAtTheirNames) {
    Append(script, {"Background", bench.AddPicture("sky.bmp", 2, 2), "Zoom", "1"});
    Append(script, {"Sound effect", bench.WriteFile("bell.wav", TinyWav("ding")), "None", "None"});
    Append(script, {"Music", bench.WriteFile("tune.mid", TinyMidi()), "None", "None"});
    const std::string victim = bench.WriteFile("victim.txt", "keep me");
    for (const char* name : {"temp.txt", "script.txt", "fond2.gif", "Wave3.wav"})
        fs::create_symlink(victim, bench.ProgramDir + name);
    fs::create_hard_link(victim, bench.ProgramDir + "Midi4.mid");
    ASSERT_TRUE(bench.Build(script));
    EXPECT_EQ(ReadText(victim), "keep me");
    EXPECT_EQ(TCardPackage::Load(bench.Output(), stub.size()).Files().size(), 4u);
}

// The card is read back a block at a time: a build's memory does not grow with its card.
TEST_F(CardBuild, ReadingTheCardBackTakesNoMoreMemoryForALargerCard) {
    const std::string wave = bench.WriteFile("long.wav", TinyWav("", (64 << 20) - 44));
    fs::resize_file(wave, 64 << 20); // silence that the file system holds as a hole
    Append(script, {"Sound effect", wave, "None", "None"});
    long growth = 0;
    EXPECT_TRUE(RunBounded([&] { return bench.Build(script); }, 60, 16, growth)) << growth << " MB";
}

// A copy that fails half-way leaves no partial file, and was listed for clean-up before.
TEST_F(CardBuild, AFailedCopyLeavesNothingAndWasListedFirst) {
    Append(script, {"Sound effect", bench.WriteFile("bell.wav", TinyWav(std::string(64 * 1024, 'w'))), "None", "None"});
    {
        FileSizeLimit limit(1024);
        EXPECT_THROW(bench.Build(script), EInOutError);
    }
    EXPECT_FALSE(fs::exists(bench.ProgramDir + "Wave2.wav"));
    EXPECT_EQ(bench.TempFiles.back(), bench.ProgramDir + "Wave2.wav");
}

TEST(PlayerScriptLines, TransitionNumbers) {
    CardEvent e;
    e.Cells = {"Background", "/p.bmp", "scroll left ", "2"};
    EXPECT_EQ(playerscript::EventLine(e, 12, 0, 0), "t3:fond12.gif:2000") << "letter case is ignored";
    e.Cells[kColTransition] = "Scroll Left";
    EXPECT_EQ(playerscript::EventLine(e, 12, 0, 0), "t0:fond12.gif:2000") << "the blank belongs to the entry";
    e.Cells = {"Open window", "None", "Curtain", "4"};
    EXPECT_EQ(playerscript::EventLine(e, 1, 640, 480), "s-1: :4000,640,480");
    e.Cells = {"Open window", "None", "SLIDE RIGHT", "1"};
    EXPECT_EQ(playerscript::EventLine(e, 1, 640, 480), "s3: :1000,640,480");
    e.Cells = {"Restore Background", "", "Unfold", "100"};
    EXPECT_EQ(playerscript::EventLine(e, 30, 0, 0), "t12:%:100000");
    e.Cells = {"text", "x\r", "Blinds", "1"};
    EXPECT_EQ(playerscript::EventLine(e, 3, 0, 0), std::nullopt) << "labels are exact";
}

} // namespace
