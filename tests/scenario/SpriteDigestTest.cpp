// Every sprite the game paints, hashed and held against a kept digest: the built scene's
// pictures, one instance of every template, and the pictures the managers and the ship screen
// keep. A change to a painter (or to the painting engine) that moves a single pixel shows here.
//
// The digest is a set of distinct sprites, so moving objects around the scene does not touch
// it; each line names one place where the sprite was found, to tell which one changed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GameHarness.h"
#include "content/BossContent.h"
#include "content/EnemyContent.h"
#include "content/PlayerContent.h"
#include "content/SceneryContent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "progress/ClsTraning.h"
#include "progress/ShipScreenView.h"

namespace starsail {
namespace {

using testing::GameHarness;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// STARSAIL_SOURCE_DIR must be defined by the build as a string literal, since it is joined to the
// path at compile time.
const char* const kDigestFile = STARSAIL_SOURCE_DIR "/tests/scenario/SpriteDigest.txt";

// A running 64-bit hash over all bytes added so far. The order of the Add calls matters, but how
// the bytes are split between them does not: "ab" then "c" gives the same value as "abc".
class Hash {
  public:
    void Add(const void* data, size_t size) {
        const auto* b = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ b[i]) * 0x100000001B3ull;
    }
    // Hashes the bytes of the object itself, so T must be a plain value without padding or
    // pointers. A std::string passed here would hash its own internals, which is why Key passes
    // the name as data and size. Floats count bit by bit: 0.0 and -0.0 differ.
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0xCBF29CE484222325ull;  // FNV-1a
};

// "hash WxH" of everything a sprite carries: its pixels, name, scale, pivot and border.
std::string Key(const engine::Sprite& s) {
    Hash h;
    // Four bytes a pixel. The cast comes first so that the product is computed in size_t, not int.
    h.Add(s.pixels(), static_cast<size_t>(s.width()) * s.height() * 4);
    h.Add(s.name.data(), s.name.size());
    h.Add(s.pixelsPerUnit);
    h.Add(s.pivot);
    h.Add(s.border);
    char buf[64];
    // Zero-padded to 16 digits, so sorting keys as text sorts them by hash. The single space
    // inside the key is what ReadDigest splits on and puts back.
    std::snprintf(buf, sizeof buf, "%016llx %dx%d", static_cast<unsigned long long>(h.value()),
                  s.width(), s.height());
    return buf;
}

// Sprites are told apart by address, so two separate objects with equal content give two entries
// under one key; hence the multimap. An address stands for one sprite only while that sprite
// lives, so whatever is collected must stay alive until the collecting ends.
class Collector {
  public:
    void Add(const SpritePtr& s, const std::string& where) {
        // A null sprite is skipped, and a sprite met again keeps the place of its first visit.
        if (s && seen_.emplace(s.get(), true).second) digest_.emplace(Key(*s), where);
    }
    void AddAll(const std::vector<SpritePtr>& list, const std::string& where) {
        for (size_t i = 0; i < list.size(); ++i)
            Add(list[i], where + "[" + std::to_string(i) + "]");
    }
    // Depth first, parent before children, building paths such as "Canvas/Panel/Icon". It does not
    // test whether an object is active, so hidden panels count too.
    void Walk(const engine::GameObject& obj, const std::string& parentPath) {
        const std::string path = parentPath.empty() ? obj.name : parentPath + "/" + obj.name;
        if (auto* r = obj.GetComponent<engine::SpriteRenderer>()) Add(r->sprite, path);
        if (auto* img = obj.GetComponent<engine::Image>()) Add(img->sprite, path);
        for (const auto* child : obj.children()) Walk(*child, path);
    }
    // One line a sprite, sorted by key.
    std::string Text() const {
        std::ostringstream out;
        for (const auto& [key, where] : digest_) out << key << ' ' << where << '\n';
        return out.str();
    }
    const std::multimap<std::string, std::string>& digest() const { return digest_; }

  private:
    std::map<const engine::Sprite*, bool> seen_;
    std::multimap<std::string, std::string> digest_;  // key -> first place found
};

// Reads back what Collector::Text writes. The place is taken to the end of the line because object
// names may hold spaces; empty text gives an empty map.
std::multimap<std::string, std::string> ReadDigest(const std::string& text) {
    std::multimap<std::string, std::string> out;
    std::istringstream in(text);
    std::string hash, size, where;
    while (in >> hash >> size && std::getline(in >> std::ws, where))
        out.emplace(hash + " " + size, where);
    return out;
}

TEST(SpriteDigest, EveryPaintedSpriteIsAsKept) {
    GameHarness g;
    auto& scene = g.scene();
    Collector c;
    auto& holder = scene.CreateObject("DigestTemplates");
    // Instances stay under the holder for the rest of the test, which keeps their sprites'
    // addresses valid for the collector. The empty parent path leaves the holder's name out of the
    // digest.
    auto instance = [&](const engine::Template& t) { c.Walk(scene.Instantiate(t, &holder), ""); };
    const auto& pt = content::PlayerContent::Templates();
    for (const auto* t : {&pt.laser, &pt.laserCw, &pt.laserCcw, &pt.rocket, &pt.swirling, &pt.mine,
                          &pt.explosion, &pt.explosionBig, &pt.hitFlash})
        instance(*t);
    const auto& et = content::EnemyContent::Templates();
    for (const auto& t : et.enemy) instance(t);
    for (const auto* t : {&et.bolt, &et.bomb, &et.homing, &et.planet}) instance(*t);
    const auto& bt = content::BossContent::Templates();
    for (const auto& t : bt.boss) instance(t);
    for (const auto& t : bt.shot) instance(t);
    const auto& st = content::SceneryContent::Templates();
    for (const auto& t : st.drop) instance(t);
    for (const auto* t : {&st.coin, &st.meteor, &st.bgPlanet}) instance(*t);
    // Walked after the templates, so a sprite object shared by both is listed under its template.
    for (const char* root : {"World", "Canvas", "PoolingController"}) c.Walk(g.Object(root), "");
    c.AddAll(content::EnemyContent::PlanetPictures(), "EnemyContent::PlanetPictures");
    c.AddAll(content::EnemyContent::MeteorPictures(), "EnemyContent::MeteorPictures");
    const auto& view = g.Object("ShipScreenView").GetComponent<ShipScreenView>()->sprites;
    c.AddAll(view.shipParts, "ShipScreenView.shipParts");
    c.AddAll(view.weapons, "ShipScreenView.weapons");
    c.AddAll(view.resources, "ShipScreenView.resources");
    c.AddAll(view.levelUp, "ShipScreenView.levelUp");
    const auto& row = *g.Object("TraningRow0").GetComponent<ClsTraning>();
    for (size_t i = 0; i < row.Sicon_.size(); ++i)
        c.Add(row.Sicon_[i], "ClsTraning.Sicon_[" + std::to_string(i) + "]");

    // If the file can't be opened, the expected digest is empty and every sprite is reported as
    // newly painted.
    std::ifstream in(kDigestFile);
    std::stringstream kept;
    kept << in.rdbuf();
    const auto expected = ReadDigest(kept.str());
    // The fresh digest takes the same trip through text as the kept one, so both are parsed alike.
    const auto actual = ReadDigest(c.Text());
    std::string missing, added;
    // Only keys are compared, so a sprite found in another place is no difference. A repainted
    // sprite shows up twice: its old key here, its new key in the loop below.
    for (const auto& [key, where] : expected)
        if (!actual.count(key)) missing += "  " + key + " " + where + "\n";
    for (const auto& [key, where] : actual)
        if (!expected.count(key)) added += "  " + key + " " + where + "\n";
    if (!missing.empty() || !added.empty()) {
        // The process id keeps test processes running side by side from overwriting each other's
        // output. The kept digest is only read here, never rewritten.
        const auto out = std::filesystem::temp_directory_path() /
                         ("starsail-sprites-" + std::to_string(getpid()) + ".txt");
        std::ofstream(out) << c.Text();
        ADD_FAILURE() << "painted sprites differ from " << kDigestFile << "\nno longer painted:\n"
                      << missing << "newly painted:\n"
                      << added << "the whole new digest is in " << out.string();
    }
    // The loops above ask only whether a key is present. If a key is kept twice but painted once,
    // both find nothing, and the sizes, 2 against 1, show it.
    EXPECT_EQ(actual.size(), expected.size());
}

}  // namespace
}  // namespace starsail
