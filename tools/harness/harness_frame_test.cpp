#include "tools/harness/harnesstest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using HarnessFrame = HarnessKitTest;

std::vector<uint8_t> readfile(const std::string &path)
{
    std::vector<uint8_t> b;
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return b;
    int c;
    while ((c = fgetc(f)) != EOF)
        b.push_back(static_cast<uint8_t>(c));
    fclose(f);
    return b;
}

// Pixel (x, y) of a top-first 24-bit TGA as r, g, b.
struct RGB {
    int r, g, b;
};
RGB pixel(const std::vector<uint8_t> &tga, int x, int y)
{
    size_t at = 18 + 3 * (640 * static_cast<size_t>(y) + x);
    return {tga[at + 2], tga[at + 1], tga[at]};
}

// The card's picture shows the same scene as the software path's: the two
// differ in filtering, texture detail and chalk, not in what stands where.
// Mean colour per 40 x 40 cell: a missing infield, a misplaced stand or a
// figure drawn elsewhere moves a cell's mean by far more than the
// tolerance.
void samescene(const std::vector<uint8_t> &card, const std::vector<uint8_t> &soft)
{
    ASSERT_EQ(card.size(), soft.size());
    double sum = 0;
    for (int cy = 0; cy < 12; cy++)
        for (int cx = 0; cx < 16; cx++) {
            int a[3] = {}, b[3] = {};
            for (int y = 40 * cy; y < 40 * cy + 40; y++)
                for (int x = 40 * cx; x < 40 * cx + 40; x++) {
                    RGB p = pixel(card, x, y), q = pixel(soft, x, y);
                    a[0] += p.r, a[1] += p.g, a[2] += p.b;
                    b[0] += q.r, b[1] += q.g, b[2] += q.b;
                }
            for (int c = 0; c < 3; c++) {
                double d = std::abs(a[c] - b[c]) / 1600.0;
                EXPECT_LT(d, 40) << "cell " << cx << "," << cy << " channel " << c;
                sum += d;
            }
        }
    EXPECT_LT(sum / (16 * 12 * 3), 10);
}

} // namespace

TEST_F(HarnessFrame, TheKitsParkLooksLikeABallpark)
{
    std::string out = root + "/frame.tga";
    HARNESSRUN shot = run(HARNESS_Frame, {"--park", "0", "--out", out}, root.c_str());
    ASSERT_EQ(shot.status, 0) << shot.out;
    EXPECT_NE(shot.out.find("park: 0 ashby\n"), std::string::npos) << shot.out;
    EXPECT_NE(shot.out.find("hash: 42b68f57ff78f794\n"), std::string::npos) << shot.out;
    std::vector<uint8_t> tga = readfile(out);
    ASSERT_EQ(tga.size(), 18u + 640 * 480 * 3);
    EXPECT_EQ(tga[2], 2);  // uncompressed true colour
    EXPECT_EQ(tga[16], 24);
    // Sky above, the bleachers' crowd, green grass, the dirt of the infield
    // and the chalk of home plate.
    RGB sky = pixel(tga, 10, 20), grass = pixel(tga, 320, 300), dirt = pixel(tga, 320, 268), plate = pixel(tga, 320, 466);
    EXPECT_GT(sky.b, sky.r + 40);
    EXPECT_GT(grass.g, grass.r + 30);
    EXPECT_GT(grass.g, grass.b + 30);
    EXPECT_GT(dirt.r, dirt.g + 20);
    EXPECT_GT(dirt.g, dirt.b);
    EXPECT_GT(plate.r + plate.g + plate.b, 650);
    int crowd = 0;
    for (int x = 0; x < 640; x++) {
        RGB p = pixel(tga, x, 180);
        crowd += p.b > p.g && p.b > p.r;
    }
    EXPECT_GT(crowd, 100);
}

// The break camera that looks back at the crowd from shallow centre field
// finds a grandstand above the backstop, not the sky: the crowd's reds and
// yellows fill the rows over the wall.
TEST_F(HarnessFrame, TheCrowdCameraFindsAGrandstandBehindHomePlate)
{
    std::string out = root + "/crowd.tga";
    HARNESSRUN shot = run(HARNESS_Frame, {"--park", "0", "--camera", "-2000,500,2000,40960,1200", "--out", out},
                          root.c_str());
    ASSERT_EQ(shot.status, 0) << shot.out;
    std::vector<uint8_t> tga = readfile(out);
    ASSERT_EQ(tga.size(), 18u + 640 * 480 * 3);
    int warm = 0;
    for (int y = 280; y < 305; y++)
        for (int x = 0; x < 640; x++) {
            RGB p = pixel(tga, x, y);
            warm += p.r > p.b + 30;
        }
    EXPECT_GT(warm, 1000);
}

// On the software path the ground beyond the park is one flat colour that
// the stands are there to hide. Looking out of the park from behind them
// shows it; from the eyes of the press, break and crowd cameras the stands
// rise over the horizon and not a pixel of it shows above them.
TEST_F(HarnessFrame, TheStandsHideTheGroundBeyondThePark)
{
    auto flatcolour = [&](const char *camera) {
        std::string out = root + "/beyond.tga";
        HARNESSRUN shot = run(HARNESS_Frame, {"--park", "0", "--camera", camera, "--out", out}, root.c_str());
        EXPECT_EQ(shot.status, 0) << camera << shot.out;
        std::vector<uint8_t> tga = readfile(out);
        EXPECT_EQ(tga.size(), 18u + 640 * 480 * 3) << camera;
        int n = 0;
        for (int y = 0; y < 480 && tga.size() == 18u + 640 * 480 * 3; y++)
            for (int x = 0; x < 640; x++) {
                RGB p = pixel(tga, x, y);
                n += p.r == 0x5A && p.g == 0x5A && p.b == 0x80; // the day's ground colour
            }
        return n;
    };
    EXPECT_GT(flatcolour("2400,100,2400,40960,0"), 5000); // outside, looking away from the field
    for (const char *camera : {"-2200,900,600,28672,63736", "1000,760,-1000,8192,63436", "900,600,-900,8192,63936",
                               "0,1200,-2000,8192,63000"})
        EXPECT_EQ(flatcolour(camera), 0) << camera;
}

TEST_F(HarnessFrame, NightCameraAndRefusals)
{
    std::string out = root + "/night.tga";
    HARNESSRUN night = run(HARNESS_Frame, {"--park", "0", "--night", "--repeat", "3", "--out", out},
                                  root.c_str());
    ASSERT_EQ(night.status, 0) << night.out;
    EXPECT_NE(night.out.find("park: 0 ashby\n"), std::string::npos);
    std::vector<uint8_t> tga = readfile(out);
    ASSERT_EQ(tga.size(), 18u + 640 * 480 * 3);
    RGB sky = pixel(tga, 10, 20);
    EXPECT_LT(sky.r + sky.g + sky.b, 120);
    // Looking straight up from the mound: sky only, no ground.
    HARNESSRUN up = run(HARNESS_Frame, {"--park", "1", "--camera", "-685,100,685,0,16000", "--out", out},
                               root.c_str());
    ASSERT_EQ(up.status, 0) << up.out;
    EXPECT_NE(up.out.find("ground: field=0 mixed=0 tile=0 flat=0\n"), std::string::npos) << up.out;
    EXPECT_EQ(run(HARNESS_Frame, {"--park", "0"}, root.c_str()).status, 2);
    EXPECT_EQ(run(HARNESS_Frame, {"--park", "0", "--camera", "1,2,3", "--out", out}, root.c_str()).status, 2);
    // Parks 0 to 33: a larger number once wrapped round to another park.
    for (const char *park : {"34", "255"}) {
        HARNESSRUN r = run(HARNESS_Frame, {"--park", park, "--out", out}, root.c_str());
        EXPECT_EQ(r.status, 2) << park;
        EXPECT_NE(r.out.find("(P a park 0 to 33)"), std::string::npos) << r.out;
    }
}

// Each repeat after the first turns the camera on: the last frame of a pan
// is the frame drawn from where the camera ended.
TEST_F(HarnessFrame, APanningCameraEndsWhereItTurnedTo)
{
    std::string out = root + "/pan.tga";
    HARNESSRUN pan = run(HARNESS_Frame, {"--park", "0", "--camera", "560,400,-560,4096,64636", "--turn", "409",
                                         "--repeat", "3", "--out", out},
                         root.c_str());
    HARNESSRUN end = run(HARNESS_Frame, {"--park", "0", "--camera", "560,400,-560,4914,64636", "--out", out},
                         root.c_str());
    HARNESSRUN start = run(HARNESS_Frame, {"--park", "0", "--camera", "560,400,-560,4096,64636", "--out", out},
                           root.c_str());
    ASSERT_EQ(pan.status, 0) << pan.out;
    ASSERT_EQ(end.status, 0) << end.out;
    auto hash = [](const std::string &text) { return text.substr(text.find("hash: ")); };
    EXPECT_EQ(hash(pan.out), hash(end.out));
    EXPECT_NE(hash(pan.out), hash(start.out));
    EXPECT_EQ(run(HARNESS_Frame, {"--park", "0", "--turn", "70000", "--out", out}, root.c_str()).status, 2);
}

TEST_F(HarnessFrame, TheAcceleratorDrawsThroughTheDriver)
{
    // The driver is found in the target folder: the one holding this test
    // program, next to which the build puts it.
    std::string bindir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    ASSERT_TRUE(KIT_WriteInstall(root, bindir));
    std::string out = root + "/accel.tga";
    HARNESSRUN shot = run(HARNESS_Frame, {"--park", "0", "--accel", "--out", out}, root.c_str());
    ASSERT_EQ(shot.status, 0) << shot.out;
    EXPECT_NE(shot.out.find("ground: field=0 mixed=0 tile=0 flat=0\n"), std::string::npos) << shot.out;
    std::vector<uint8_t> tga = readfile(out);
    ASSERT_EQ(tga.size(), 18u + 640 * 480 * 3);
    RGB sky = pixel(tga, 10, 20), grass = pixel(tga, 320, 300), dirt = pixel(tga, 320, 440);
    EXPECT_GT(sky.b, sky.r + 40);
    EXPECT_GT(grass.g, grass.r + 30);
    EXPECT_GT(grass.g, grass.b + 30);
    EXPECT_GT(dirt.r, dirt.g + 20);

    std::string softout = root + "/soft.tga";
    ASSERT_EQ(run(HARNESS_Frame, {"--park", "0", "--out", softout}, root.c_str()).status, 0);
    std::vector<uint8_t> soft = readfile(softout);
    ASSERT_EQ(soft.size(), tga.size());
    samescene(tga, soft);
}

// Seen from over the mound, the chalk arc where the infield dirt meets the
// grass runs right across the picture on both paths: every 64-pixel strip
// of columns has chalk between the outfield wall and second base. The card
// draws the thin line broken where it falls between pixel centres, so only
// some chalk per strip is asked for.
TEST_F(HarnessFrame, TheInfieldArcIsChalkedOnBothPaths)
{
    std::string bindir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    ASSERT_TRUE(KIT_WriteInstall(root, bindir));
    for (bool accel : {false, true}) {
        std::string out = root + (accel ? "/arccard.tga" : "/arcsoft.tga");
        std::vector<std::string> args = {"--park", "0", "--camera", "-700,300,700,8192,63000", "--out", out};
        if (accel)
            args.push_back("--accel");
        HARNESSRUN shot = run(HARNESS_Frame, args, root.c_str());
        ASSERT_EQ(shot.status, 0) << shot.out;
        std::vector<uint8_t> tga = readfile(out);
        ASSERT_EQ(tga.size(), 18u + 640 * 480 * 3);
        for (int strip = 0; strip < 640; strip += 64) {
            int chalk = 0;
            for (int y = 140; y < 250; y++)
                for (int x = strip; x < strip + 64; x++) {
                    RGB p = pixel(tga, x, y);
                    chalk += p.r > 150 && p.g > 150 && p.b > 150;
                }
            EXPECT_GE(chalk, 10) << (accel ? "card" : "software") << " columns " << strip;
        }
    }
}

TEST_F(HarnessFrame, AGameAtATickShowsItsPlayersInTheirPlaces)
{
    std::string out = root + "/game.tga", bare = root + "/bare.tga";
    HARNESSRUN shot = run(HARNESS_Frame, {"--game-seed", "7", "--tick", "30", "--out", out}, root.c_str());
    ASSERT_EQ(shot.status, 0) << shot.out;
    EXPECT_NE(shot.out.find("hash: 16fba196dd7623fe\n"), std::string::npos) << shot.out;
    ASSERT_EQ(run(HARNESS_Frame, {"--park", "0", "--out", bare}, root.c_str()).status, 0);
    std::vector<uint8_t> game = readfile(out), park = readfile(bare);
    ASSERT_EQ(game.size(), park.size());
    // The pitcher on the mound in his white home uniform, and the batter
    // by the plate: pixels the empty park does not have.
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                RGB a = pixel(game, x, y), b = pixel(park, x, y);
                n += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        return n;
    };
    EXPECT_GT(changed(300, 270, 340, 320), 20);
    EXPECT_GT(changed(250, 370, 300, 470), 40);
    EXPECT_EQ(changed(0, 0, 640, 120), 0); // the sky has no figures
    EXPECT_EQ(run(HARNESS_Frame, {"--game-seed", "-1", "--out", out}, root.c_str()).status, 2);

    // Through the rasteriser driver (found next to this test program):
    // the same players, lit and textured by the card.
    ASSERT_TRUE(KIT_WriteInstall(root, std::filesystem::canonical("/proc/self/exe").parent_path().string()));
    HARNESSRUN card = run(HARNESS_Frame, {"--game-seed", "7", "--tick", "30", "--accel", "--out", out}, root.c_str());
    ASSERT_EQ(card.status, 0) << card.out;
    ASSERT_EQ(run(HARNESS_Frame, {"--park", "0", "--accel", "--out", bare}, root.c_str()).status, 0);
    game = readfile(out);
    park = readfile(bare);
    ASSERT_EQ(game.size(), park.size());
    EXPECT_GT(changed(300, 270, 340, 320), 20);
    EXPECT_GT(changed(250, 370, 300, 470), 40);
    std::string softgame = root + "/softgame.tga";
    ASSERT_EQ(run(HARNESS_Frame, {"--game-seed", "7", "--tick", "30", "--out", softgame}, root.c_str()).status, 0);
    samescene(game, readfile(softgame));
}

TEST_F(HarnessFrame, TheGamesCamerasHideTheCatcherAndShowTheHeadCamBatterUpClose)
{
    std::string plain = root + "/plain.tga", batting = root + "/batting.tga", head = root + "/head.tga";
    // The broadcast camera with and without the batting view's state: the
    // catcher crouched at the plate is left out of the batting view.
    const char *broadcast = "620,420,-620,8192,62900";
    ASSERT_EQ(run(HARNESS_Frame, {"--game-seed", "7", "--tick", "30", "--camera", broadcast, "--out", plain},
                  root.c_str()).status, 0);
    HARNESSRUN b = run(HARNESS_Frame, {"--game-seed", "7", "--tick", "30", "--view", "0", "--camera", broadcast,
                                       "--out", batting}, root.c_str());
    ASSERT_EQ(b.status, 0) << b.out;
    std::vector<uint8_t> a = readfile(plain), c = readfile(batting);
    ASSERT_EQ(a.size(), c.size());
    auto differ = [](const std::vector<uint8_t> &p, const std::vector<uint8_t> &q, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                RGB s = pixel(p, x, y), t = pixel(q, x, y);
                n += s.r != t.r || s.g != t.g || s.b != t.b;
            }
        return n;
    };
    EXPECT_GT(differ(a, c, 300, 330, 340, 365), 20);
    EXPECT_EQ(differ(a, c, 0, 0, 640, 320), 0);

    // From just behind the batter's head: the Head Cam draws him though he
    // is nearer than any other figure may be; the Ground Level view not.
    const char *eye = "-20,140,-90,4000,64000";
    ASSERT_EQ(run(HARNESS_Frame, {"--game-seed", "7", "--tick", "20", "--view", "5", "--camera", eye, "--out", head},
                  root.c_str()).status, 0);
    ASSERT_EQ(run(HARNESS_Frame, {"--game-seed", "7", "--tick", "20", "--view", "0", "--camera", eye, "--out", batting},
                  root.c_str()).status, 0);
    a = readfile(head);
    c = readfile(batting);
    EXPECT_GT(differ(a, c, 130, 350, 280, 480), 1000);
    EXPECT_EQ(differ(a, c, 0, 0, 640, 200), 0); // (the ball's tumble goes on from run to run)

    // Through the director's own Head Cam shot: the batter's eyes, upright
    // and toward the mound: sky above, the pitcher's mound below it.
    ASSERT_EQ(run(HARNESS_Frame, {"--game-seed", "7", "--tick", "20", "--view", "5", "--out", head}, root.c_str())
                  .status, 0);
    a = readfile(head);
    ASSERT_EQ(a.size(), 18u + 640 * 480 * 3);
    auto skyrows = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < 640; x += 8) {
                RGB p = pixel(a, x, y);
                n += p.b > p.r + 40 && p.b > p.g;
            }
        return n;
    };
    EXPECT_GT(skyrows(0, 100), 80 * 100 / 2);
    EXPECT_EQ(skyrows(380, 480), 0);
    RGB mound = pixel(a, 300, 318);
    EXPECT_GT(mound.r, mound.g + 20);

    EXPECT_EQ(run(HARNESS_Frame, {"--park", "0", "--view", "5", "--out", head}, root.c_str()).status, 2);
    EXPECT_EQ(run(HARNESS_Frame, {"--game-seed", "7", "--view", "6", "--out", head}, root.c_str()).status, 2);
}
