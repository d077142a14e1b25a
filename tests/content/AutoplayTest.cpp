// The sample pack played by the scripted player: `quorvalen --headless --autoplay --seed 1`
// plays the meta loop between the levels (one line per step, balances and changed files) and
// wins every level of the catalogue, in order, with the lines of the committed expected file,
// and every gameplay element the game knows occurs in some level of the pack.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QvSourceDir.h"
#include "app/RunQuorvalen.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path Pack = fs::path(QV_SOURCE_DIR) / "content";

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

std::vector<std::string> Lines(const std::string& text, char first) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == first) lines.push_back(line);
    return lines;
}

// The level templates of the catalogue, in play order (tutorial first), by their GUIDs.
std::vector<fs::path> CatalogueLevels() {
    std::map<std::string, std::string> guids;
    std::ifstream map(Pack / "StreamingAssets" / "guids");
    for (std::string line; std::getline(map, line);)
        if (line.size() > 32) guids[line.substr(0, 32)] = line.substr(32);
    const json catalogue = ReadJson(Pack / "Resources" / "Configs" / "Levels" / "Locations.asset.json");
    std::vector<fs::path> levels;
    for (const char* list : {"_tutorialLocationInfos", "_locationInfos"})
        for (const json& location : catalogue[list])
            for (const json& info : location["LevelInfos"]) {
                const std::string path = guids[info["LevelTemplateAsset"]["AssetGuid"].get<std::string>()];
                // "Assets/Resources/Levels/X.prefab" is the file Resources/Levels/X.prefab.json.
                levels.push_back(Pack / (path.substr(std::string("Assets/").size()) + ".json"));
            }
    return levels;
}

// Component types of a template, counting the child templates it loads.
void CountComponents(const json& object, std::map<std::string, int>& counts, int depth = 0) {
    if (depth > 8 || !object.is_object()) return;
    for (const json& component : object.value("components", json::array())) {
        const std::string type = component.value("type", "");
        ++counts[type];
        // Kinds are counted where a level sets them: "Turret#3" is a sliding turret.
        for (const char* kind : {"_type", "_stateMoving", "_startCharacterTeam"})
            if (component.contains(kind) && component[kind].is_number_integer())
                ++counts[type + "#" + std::to_string(component[kind].get<int>())];
        if (type == "CommonLevelChildLoader")
            for (const json& info : component.value("_childTemplateInfos", json::array()))
                if (info.contains("Template") && info["Template"].is_string()) {
                    const json child = ReadJson(Pack / "Resources" / (info["Template"].get<std::string>() + ".prefab.json"));
                    if (child.is_object()) CountComponents(child["root"], counts, depth + 1);
                }
    }
    for (const json& child : object.value("children", json::array())) CountComponents(child, counts, depth + 1);
}

// The lines of a run: levels (with "name") and steps of the meta loop (with "step").
struct RunLines {
    std::vector<json> levels, steps, all;
    json final; // the balances the run ended with
};

RunLines Parse(const std::string& output) {
    RunLines run;
    for (const std::string& line : Lines(output, '{')) {
        json report = json::parse(line, nullptr, false);
        run.all.push_back(report);
        (report.contains("step") ? run.steps : run.levels).push_back(report);
    }
    for (const std::string& line : Lines(output, 'q'))
        if (line.find("autoplay played") != std::string::npos && line.find("balances ") != std::string::npos)
            run.final = json::parse(line.substr(line.find("balances ") + 9), nullptr, false);
    return run;
}

// The first step of that name (its name before any detail, "idle_card Moneys" is an idle_card), or null.
const json* StepNamed(const RunLines& run, const std::string& name) {
    for (const json& step : run.steps)
        if (step.value("step", "").substr(0, name.size()) == name) return &step;
    return nullptr;
}

long long Delta(const json& line, const char* currency) {
    return line["after"].value(currency, 0LL) - line["before"].value(currency, 0LL);
}

TEST(SamplePack, AutoplayWinsEveryLevelWithTheExpectedLines) {
    const std::size_t levels = CatalogueLevels().size();
    ASSERT_GT(levels, 0u);
    const fs::path data = fs::temp_directory_path() / ("qv-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::string arguments = "--headless --autoplay --seed 1 --levels " + std::to_string(levels) +
                                  " --data " + data.string() + " --cache " + (data / "cache").string();
    // A level takes some seconds of the sanitized build; a hung run still ends.
    const int timeout = 60 + 40 * static_cast<int>(levels);
    const qvtest::QuorvalenResult first = qvtest::RunQuorvalen(arguments, {}, timeout);
    ASSERT_EQ(first.code, 0) << first.output;
    const std::vector<std::string> played = Lines(first.output, '{');
    const RunLines run = Parse(first.output);
    ASSERT_EQ(run.levels.size(), levels) << first.output;
    for (const json& report : run.all) ASSERT_TRUE(report.is_object()) << first.output;
    for (const json& report : run.levels) {
        EXPECT_EQ(report.value("result", ""), "win") << report;
        EXPECT_GT(report.value("finished", 0), 0) << report;
        EXPECT_EQ(report.value("reward", 0LL), Delta(report, "main")) << "the reward is what the level paid: " << report;
    }
    std::ifstream expectedFile(fs::path(QV_SOURCE_DIR) / "tests" / "content" / "autoplay_expected.jsonl");
    std::stringstream expected;
    expected << expectedFile.rdbuf();
    EXPECT_EQ(played, Lines(expected.str(), '{')) << "a change of the pack or the game changed how it plays:\n"
                                                   << first.output;
    for (const std::string& line : Lines(first.output, '['))
        EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
    // The run meets the ads as a player does: a rewarded video watched (the win's multiplied
    // reward) and an interstitial after a win.
    EXPECT_NE(first.output.find("placeholder up: Rewarded video"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("placeholder up: Interstitial ad"), std::string::npos) << first.output;

    // The meta loop, step by step, as its lines tell it.
    for (const json& step : run.steps) {
        const std::string result = step.value("result", "");
        EXPECT_TRUE(result == "done" || result == "accepted" || result.rfind("wearing ", 0) == 0) << step;
    }
    for (const char* name : {"consent", "offline_reward", "settings", "idle_card", "idle_hub", "offer", "wheel",
                             "remove_ads", "long_session", "rate_us", "chest_room", "shop_buy", "shop_random"})
        EXPECT_NE(StepNamed(run, name), nullptr) << "no step " << name << ":\n" << first.output;
    if (const json* offline = StepNamed(run, "offline_reward")) {
        EXPECT_GT(Delta(*offline, "main"), 0) << *offline;
    }
    if (const json* card = StepNamed(run, "idle_card")) {
        EXPECT_LT(Delta(*card, "main"), 0) << "the card is paid for: " << *card;
    }
    if (const json* chests = StepNamed(run, "chest_room")) {
        EXPECT_GT(Delta(*chests, "main"), 0) << "the opened chests paid: " << *chests;
    }
    // The suit bought in the shop and the one unlocked at random there are worn by the crowd on
    // the menu afterwards, and each was paid for.
    for (const char* shop : {"shop_buy", "shop_random"})
        if (const json* step = StepNamed(run, shop)) {
            EXPECT_EQ(step->value("result", "").rfind("wearing ", 0), 0u) << *step;
            EXPECT_LT(Delta(*step, "main"), 0) << *step;
        }
    if (const json* noAds = StepNamed(run, "remove_ads")) {
        EXPECT_FALSE((*noAds)["files"].empty()) << "the purchase is saved: " << *noAds;
    }
    // Videos for a revive and for the multiplied reward, and the progress skin taken.
    std::set<std::string> videos, skins;
    for (const json& level : run.levels) {
        for (const json& video : level.value("videos", json::array())) videos.insert(video.get<std::string>());
        if (level.contains("skin")) skins.insert(level["skin"].get<std::string>());
    }
    EXPECT_TRUE(videos.count("revive")) << first.output;
    EXPECT_TRUE(videos.count("multiplier")) << first.output;
    EXPECT_TRUE(skins.count("get")) << first.output;
    // Interstitials come after wins until "Remove ads" is bought, and never after.
    bool noAds = false;
    int before = 0, after = 0;
    for (const json& line : run.all) {
        if (line.value("step", "") == "remove_ads") noAds = true;
        (noAds ? after : before) += line.value("interstitials", 0);
    }
    EXPECT_GT(before, 0) << first.output;
    EXPECT_EQ(after, 0) << first.output;
    // No currency comes or goes outside the lines: what they granted minus what they spent is
    // the balance the run ends with.
    ASSERT_TRUE(run.final.is_object()) << first.output;
    for (const char* currency : {"main", "premium", "keys"}) {
        long long ledger = 0;
        for (const json& line : run.all) ledger += Delta(line, currency);
        EXPECT_EQ(ledger, run.final.value(currency, -1LL)) << currency;
    }

    // A second run from a fresh save plays the same.
    fs::remove_all(data);
    const qvtest::QuorvalenResult second = qvtest::RunQuorvalen(arguments, {}, timeout);
    EXPECT_EQ(Lines(second.output, '{'), played);
    fs::remove_all(data);
}

// The scripted player's touches are measured against the screen: on the small screen of the
// README's pictures it still wins the first levels and solves the pin lock of the second.
TEST(SamplePack, AutoplayWinsOnASmallScreenToo) {
    const fs::path data = fs::temp_directory_path() / ("qv-autoplay-small-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const qvtest::QuorvalenResult run = qvtest::RunQuorvalen(
        "--headless --autoplay --seed 1 --levels 2 --screen 540x960 --data " + data.string() + " --cache " +
            (data / "cache").string(),
        {}, 160);
    fs::remove_all(data);
    ASSERT_EQ(run.code, 0) << run.output;
    std::vector<json> played;
    for (const std::string& line : Lines(run.output, '{')) {
        json report = json::parse(line, nullptr, false);
        if (report.contains("name")) played.push_back(report);
    }
    ASSERT_EQ(played.size(), 2u) << run.output;
    for (const json& report : played) EXPECT_EQ(report.value("result", ""), "win") << report;
    EXPECT_EQ(played[1].value("locks", 0), 1) << played[1];
}

TEST(SamplePack, EveryGameplayElementTheGameKnowsOccursInSomeLevel) {
    std::map<std::string, int> counts;
    for (const fs::path& file : CatalogueLevels()) {
        const json level = ReadJson(file);
        ASSERT_TRUE(level.is_object()) << file;
        CountComponents(level["root"], counts);
    }
    // Each element by the component that makes it: every one the game registers occurs in some level.
    const std::vector<std::pair<std::string, std::string>> elements = {
        {"crowd", "CrowdController"},
        {"crowd member", "CustomCharacter"},
        {"pin lock", "OpenSimpleLockTrigger"},
        {"electro lock", "OpenElectroLockTrigger"},
        {"fingerprint lock", "OpenFingerPrintLockTrigger"},
        {"finish", "FinishTrigger"},
        {"enemy", "EnemyCharacter"},
        {"key card", "PickUpKeyCardTrigger"},
        {"key-card door", "KeyCardDoorTrigger"},
        {"checkpoint", "CheckpointTrigger"},
        {"neutral to recruit", "RecruitTrigger"},
        {"cage with captives", "FreeCharacters"},
        {"coin", "MainCurrencyTrigger"},
        {"weapon", "WeaponBase"},
        {"breakable prop", "BreakableObject"},
        {"mine", "Mine"},
        {"switching hazard", "ObstacleTriggerActivator"},
        {"view cone", "CustomEnemyVision"},
        {"patrol", "CustomPatrol"},
        {"turret", "Turret"},
        {"alarm", "AlarmTrigger"},
        {"neutral character", "CustomCharacter#0"},
        {"rewinding patrol", "CustomPatrol#0"},
        {"looping patrol", "CustomPatrol#1"},
        {"facing-only patrol", "CustomPatrol#2"},
        {"standing patrol", "CustomPatrol#3"},
        {"fixed turret", "Turret#0"},
        {"spinning turret", "Turret#1"},
        {"sweeping turret", "Turret#2"},
        {"sliding turret", "Turret#3"},
    };
    for (const auto& [element, type] : elements) {
        const std::string component = type.substr(0, type.find('#'));
        EXPECT_NE(engine::TypeRegistry::Get().Find(component), nullptr) << element << ": the game has no " << component;
        EXPECT_GT(counts[type], 0) << element << " (" << type << ") occurs in no level of the catalogue";
    }
    int bonus = 0;
    const json catalogue = ReadJson(Pack / "Resources" / "Configs" / "Levels" / "Locations.asset.json");
    for (const json& location : catalogue["_locationInfos"])
        for (const json& info : location["LevelInfos"]) bonus += info.value("Type", "") == "Bonus" ? 1 : 0;
    EXPECT_GT(bonus, 0) << "no bonus level";
}

} // namespace
