/*
 * Holds the bilingual text tables and runs startup in two stages. Awake reaches CreationStep,
 * which loads the settings into ClsData; Start reaches FirstFrameStep, which uses the language
 * chosen there to fill the text copies in ClsData. There are two separate text systems: the
 * indexed tables are copied per language into ClsData, while the OwnText family searches a pair
 * table by its English wording on each call. Both read ClsData::PlaySetting.LangSelect, where 1
 * means Korean and any other value English, so the settings have to be loaded before any text is
 * chosen.
 */
#include "state/ClsStart.h"

#include <array>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "state/LocalText.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"
#include "ui/GameGoogleManager.h"

namespace starsail {

namespace {

// Interface texts, by index.
constexpr std::array<const char*, 36> kLangE = {
    "Attack",
    "Armor",
    "Shield",
    "Gain Increase",
    "Repair",
    "Attack Speed ",
    "Flight Speed",
    "Titanium",
    "Mithril",
    "Diamond",
    "Start Planet",
    "Target Planet",
    "Arrived at ###",
    "Energy",
    "Laser 1",
    "Laser 3",
    "Swiring",
    "Missile 1",
    "Missile 3",
    "Beam",
    "Mine",
    "Barrage",
    "You have not completed your mission.",
    "### is only available in the $$$ turret.",
    "You chose the same weapon.",
    "This weapon is being used in another turret.",
    "The spacecraft level must be at least ###.",
    "### turret is only available if the spacecraft level is at least $$$.",
    "Energy is not enough.",
    "Arriving at ###.",
    "Enemy ### Destory",
    "Destroy Boss  in ### Seconds.",
    "Mission Complete. Arriving at ###.",
    "If the player dies, Kill Count is reset.",
    "Killed with only one hit.",
    "You have to kill more than 10 enemies to be recorded.",
};
// An entry has to keep the position it has in kLangE, because SetL copies either table by plain
// index: 7 is "Titanium" in one and "티타늄" in the other. The ### and $$$ markers are part of the
// text and stay in both languages, as at index 23. If an entry is removed but the size stays 36,
// the code still compiles and leaves a null pointer at the end, which ToVector must not receive.
constexpr std::array<const char*, 36> kLangK = {
    "공격력",
    "방어력",
    "방어막",
    "자원획득",
    "자동수리",
    "공격속도",
    "비행속도",
    "티타늄",
    "미스릴",
    "다이아",
    "출발행성",
    "목표행성",
    "###에 도착하였습니다",
    "에너지",
    "레이저 1",
    "레이저 3",
    "Swiring",
    "미사일 1",
    "미사일 3",
    "빔",
    "기뢰",
    "탄막",
    "임무를 완료하지 않았습니다.",
    "###은 $$$번 터렛에서만 사용이 가능합니다.",
    "같은 무기를 선택하였습니다.",
    "다른터렛에서 사용중입니다.",
    "우주선 레벨이 ###이상이어야 사용 가능합니다.",
    "###번 터렛은 우주선 레벨이 $$$이상이어야 사용 가능합니다.",
    "에너지가 부족합니다.",
    "###에 도착.",
    "적기 ###대 격추.",
    "적 보스 ###초 안에 파괴.",
    "미션 완료. ### 도착.",
    "플레이어가 사망하면 격추 대수가 초기화됩니다.",
    "단 하나의 명중으로 사망.",
    "10대 이상을 격추시켜야 기록이 됩니다.",
};
// Star names, by index of city_a.
constexpr std::array<const char*, 125> kPlanetE = {
    "Earth",    "Mars",     "Jupiter",    "Saturn",    "Uranus",    "Neptune",   "Pluto",
    "Proxima",  "Sirius",   "Procyon",    "Gliese",    "Fomalhaut", "Vega",      "Pollux",
    "Arcturus", "Denebola", "Castor",     "Alchiba",   "Arkas",     "Aldebaran", "Hyades",
    "Meztli",   "Wezen",    "Wurren",     "Nembus",    "Alpheratz", "Veritate",  "Titawin",
    "Adhil",    "Altair",   "Tarazed",    "Okab",      "Bezeq",     "Libertas",  "Fortitudo",
    "Tarf",     "Tegmine",  "Brahe",      "Galileo",   "Harriot",   "Janssen",   "Musica",
    "Arion",    "Scheat",   "Enif",       "Homam",     "Matar",     "Salm",      "Biham",
    "Xuange",   "Izar",     "Nashira",    "Polaris",   "Pherkad",   "Yildun",    "Muscida",
    "Talitha",  "Mizar",    "Dubhe",      "Phecda",    "Zosma",     "Subra",     "Chertan",
    "Propus",   "Sargas",   "Pipirima",   "Antares",   "Girtab",    "Acrab",     "Dschubba",
    "Torcular", "Merope",   "Chamukuy",   "Celaeno",   "Ain",       "Amateru",   "Elnath",
    "Atlas",    "Deneb",    "Sadr",       "Minchir",   "Ukdah",     "Hadar",     "Toliman",
    "Athebyne", "Eltanin",  "Fafnir",     "Hypetia",   "Thuban",    "Tianyi",    "Taiyi",
    "Dziban",   "Genam",    "Rastaban",   "Segin",     "Navi",      "Caph",      "Schedar",
    "Saiph",    "Rigel",    "Betelgeuse", "Bellatrix", "Tabit",     "Algol",     "Atik",
    "Haedus",   "Gienah",   "Keid",       "Beid",      "Acamar",    "Azha",      "Becrux",
    "Mira",     "Diphda",   "Seginus",    "Nekkar",    "Azmidi",    "Naos",      "Andromeda",
    "Tureis",   "Chara",    "Sarin",      "Spica",     "Syrma",     "Porrima",
};
// Shares its indexes with kPlanetE, so index 0 is "Earth" there and "지구" here. A new star goes
// into both arrays at the same place, with both sizes raised together; inserting one in the middle
// shifts the index of each star after it.
constexpr std::array<const char*, 125> kPlanetK = {
    "지구",       "화성",     "목성",       "토성",       "천왕성",     "해왕성",     "명왕성",
    "프록시마",   "시리우스", "프로키온",   "글리제",     "포말하우트", "베가",       "폴룩스",
    "아크투루스", "데네볼라", "카스토르",   "알키바",     "아르카스",   "알데바란",   "히아데스",
    "메즈틀리",   "웨젠",     "우렌",       "넴부스",     "알페라츠",   "베리타테",   "티타윈",
    "아드힐",     "알타이르", "타라제드",   "오카브",     "베제크",     "리베르타스", "포르티투도",
    "타르프",     "테그미네", "브라헤",     "리퍼레이",   "해리엇",     "얀센",       "무시카",
    "아리온",     "셰아트",   "에니프",     "호맘",       "마타르",     "살름",       "비함",
    "쉬안거",     "이자르",   "나시라",     "폴라리스",   "페르카드",   "일둔",       "무시다",
    "탈리타",     "미자르",   "두베",       "페크다",     "조스마",     "수브라",     "체르탄",
    "프로푸스",   "사르가스", "피피리마",   "안타레스",   "지르타브",   "아크라브",   "드슈바",
    "토르쿨라",   "메로페",   "차무쿠이",   "켈라에노",   "아인",       "아마테루",   "엘나스",
    "아틀라스",   "데네브",   "사드르",     "민키르",     "우크다",     "하다르",     "톨리만",
    "아테바인",   "엘타닌",   "파프니르",   "히페티아",   "투반",       "톈이",       "타이이",
    "지반",       "게남",     "라스타반",   "세긴",       "나비",       "카프",       "셰다르",
    "사이프",     "리겔",     "베텔게우스", "벨라트릭스", "타빗",       "알골",       "아틱",
    "하에두스",   "기에나흐", "케이드",     "베이드",     "아카마르",   "아즈하",     "베크룩스",
    "미라",       "디프다",   "세기누스",   "네카르 ",    "아즈미디",   "나오스",     "안드로메다",
    "투레이스",   "차라",     "사린",       "스피카",     "시르마",     "포리마",
};

// Our own interface texts, English then Korean; the English text is the key.
struct OwnPair {
    // Compared as a whole, including case, spaces and punctuation, so "QUIT" does not match "QUIT
    // STARSAIL?". Rewording it here means rewording it wherever it is passed in, or the lookup
    // misses and Korean players see English.
    const char* english;
    // Carries as many "{}" places as the English text. They are filled from left to right, so a
    // pair with two of them must name the values in the same order in both languages.
    const char* korean;
};
// Searched from the top and the first match wins, so a second entry with the same English text
// would never be reached. Korean texts may repeat ("ITEM" and "ITEMS" are both "아이템"), which is
// why they cannot serve as keys.
constexpr OwnPair kOwnTexts[] = {
    // Logo, start screen and tutorial.
    {"TO ANDROMEDA", "안드로메다를 향하여"},
    {"START", "시작"},
    {"Tap START to set sail", "시작을 눌러 출항하세요"},
    {"Tap to skip", "화면을 누르면 넘어갑니다"},
    {"Steer with the joystick in play. Destroy enemies to finish the mission, then fly to the "
     "target star.",
     "항해 중에는 조이스틱으로 조종합니다. 적을 격추해 임무를 마치고 목표 행성으로 날아가세요."},
    // Main menu and its screens.
    {"SAIL", "출항"},
    {"TRAINING", "훈련"},
    {"BOSS", "보스"},
    {"ENDLESS", "무한"},
    {"ENDLESS 2", "무한 2"},
    {"MAP", "지도"},
    {"EXCH", "교환"},
    {"SHIP", "우주선"},
    {"GIFT", "선물"},
    {"ITEM", "아이템"},
    {"ITEMS", "아이템"},
    {"SET", "설정"},
    {"STAR MAP", "성간 지도"},
    {"EXCHANGE", "자원 교환"},
    {"SETTINGS", "설정"},
    {"REWARDS", "보상"},
    {"WEAPONS", "무기"},
    {"Press back again", "뒤로 키를 한 번 더 누르세요"},
    {"Press back once more to quit", "한 번 더 누르면 종료합니다"},
    {"Back works on the buttons here", "여기서는 화면의 버튼을 사용하세요"},
    // Settings.
    {"MUSIC", "음악"},
    {"EFFECTS", "효과음"},
    {"LANGUAGE", "언어"},
    {"GAME SPEED", "게임 속도"},
    {"STEERING", "조종 방식"},
    {"Turn", "회전"},
    {"Direct", "직접"},
    {"JOYSTICK", "조이스틱"},
    {"PLAYER NAME", "플레이어 이름"},
    {"Left", "왼쪽"},
    {"Right", "오른쪽"},
    {"LEADERBOARD", "순위표"},
    // Heads-up display.
    {"LV", "레벨"},
    {"ALL-TIME", "누적 격추"},
    {"KILLS", "격추"},
    {"MONEY", "돈"},
    {"TITANIUM", "티타늄"},
    {"DIAMONDS", "다이아"},
    {"HULL", "선체"},
    {"SHIELD", "방어막"},
    {"SHIELD: none yet (hangar)", "방어막: 아직 없음 (격납고)"},
    {"RANGE", "범위"},
    {"IN", "확대"},
    {"OUT", "축소"},
    {"SPEED", "속도"},
    {"MISSION", "임무"},
    {"AIM", "조준"},
    {"ZOOM", "확대"},
    {"Turned towards the target star", "목표 행성 쪽으로 방향을 돌렸습니다"},
    {"TARGET", "목표"},
    // Pop-ups.
    {"RESUME", "계속"},
    {"RESTART", "다시 시작"},
    {"HOME", "메뉴로"},
    {"NEXT", "다음"},
    {"CLOSE", "닫기"},
    {"OK", "확인"},
    {"QUIT STARSAIL?", "STARSAIL을 종료할까요?"},
    {"QUIT", "종료"},
    {"STAY", "계속하기"},
    {"A new version is ready.", "새 버전이 나왔습니다."},
    {"A new version is ready. Please update.", "새 버전이 나왔습니다. 업데이트해 주세요."},
    {"UPDATE", "업데이트"},
    {"LATER", "나중에"},
    {"ANDROMEDA", "안드로메다"},
    {"The voyage is complete. Humankind has found its new home.",
     "항해를 마쳤습니다. 인류가 새로운 보금자리를 찾았습니다."},
    {"Your ship was destroyed.", "우주선이 파괴되었습니다."},
    {"Time ran out before the boss fell.", "제한 시간 안에 보스를 파괴하지 못했습니다."},
    {"Upgrade the ship in the hangar (SHIP) to make it stronger, then try again.",
     "격납고(우주선)에서 우주선을 강화한 뒤 다시 도전하세요."},
    // Ship screen.
    {"SHIP LV", "우주선 레벨"},
    {"LEVEL UP", "레벨 업"},
    {"MAX", "최대"},
    {"WEAPON", "무기"},
    {"TURRET", "터렛"},
    {"Tap a weapon to mount it", "무기를 눌러 장착하세요"},
    {"ATTACK", "공격력"},
    {"FIRE RATE", "공격속도"},
    {"MONEY GAIN", "자원획득"},
    {"REPAIR", "자동수리"},
    {"ENERGY", "에너지"},
    // Items; "{}" is a number.
    {"ITEM {}", "아이템 {}"},
    {"LV {}", "레벨 {}"},
    {"VALUE {}", "수치 {}"},
    {"{} MONEY", "돈 {}"},
    {"{} DIAMONDS", "다이아 {}"},
    {"FREE", "무료"},
    {"MONEY {}     DIAMONDS {}", "돈 {}     다이아 {}"},
    // Exchange.
    {"{} EACH", "개당 {}"},
    {"FOR", "가격"},
    // Rewards and the advert card.
    {"DAILY GIFT", "일일 선물"},
    {"10-HOUR GIFT", "10시간 선물"},
    {"VIDEO GIFT", "영상 선물"},
    {"EVERY", "주기"},
    {"VIDEO, EVERY", "영상, 주기"},
    {"COLLECT", "받기"},
    {"A gift rests after it is collected; videos keep the game free.",
     "받은 선물은 잠시 쉽니다. 영상 덕분에 게임은 무료입니다."},
    {"AD", "광고"},
    {"Humankind sails on. Andromeda is waiting.", "인류의 항해는 계속된다. 안드로메다가 기다린다."},
    {"Thank you for watching. Safe travels, captain.",
     "시청해 주셔서 감사합니다. 무사한 항해를 빕니다, 함장님."},
    // Leaderboard.
    {"No results yet.", "아직 기록이 없습니다."},
    {"The leaderboard cannot be read.", "순위표를 읽을 수 없습니다."},
    // Online and purchase pop-ups.
    {"A NEW VERSION IS OUT", "새 버전이 나왔습니다"},
    {"PLEASE UPDATE TO KEEP PLAYING", "계속하려면 업데이트해 주세요"},
    {"SAVE TO THE CLOUD", "클라우드에 저장"},
    {"LOAD FROM THE CLOUD", "클라우드에서 불러오기"},
    {"PLAY WITHOUT ADVERTS", "광고 없이 플레이"},
    {"SAVING...", "저장 중..."},
    {"SAVED", "저장했습니다"},
    {"LOADING...", "불러오는 중..."},
    {"LOADED", "불러왔습니다"},
    {"PURCHASING...", "구매 중..."},
    {"THE PURCHASE FAILED", "구매하지 못했습니다"},
    {"THE ADVERTS ARE GONE", "광고가 사라졌습니다"},
};

constexpr int kTargetFrameRate = 60;

template <size_t N>
std::vector<std::string> ToVector(const std::array<const char*, N>& table) {
    // The range constructor builds one std::string from each pointer, so every entry must be a
    // real string; a null pointer here is undefined behaviour.
    return std::vector<std::string>(table.begin(), table.end());
}

// Copies the chosen language's table into its ClsData copy, index by index. The copy grows if it
// is shorter than the table, so a language switch before the first frame cannot overrun it.
void CopyLanguage(const std::vector<std::string>& korean, const std::vector<std::string>& english,
                  std::vector<Text>& target) {
    // A reference, so choosing the language copies no table.
    const auto& source = ClsData::PlaySetting.LangSelect == 1 ? korean : english;
    // Only ever grows the target, so a longer one keeps its tail. Before LoadLangData or
    // LoadItemLangData has run, the source tables are empty and the call changes nothing.
    if (target.size() < source.size()) target.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) target[i] = source[i];
}

}  // namespace

// Tells a known text from an unknown one, which OwnText's result cannot do when English is chosen:
// it returns the same words in both cases. The language plays no part here.
bool ClsStart::HasOwnText(std::string_view english) {
    for (const auto& pair : kOwnTexts)
        if (english == pair.english) return true;
    return false;
}

// Reads the language on each call and returns a fresh string, so a text fetched before a language
// switch stays in the old language until it is fetched again.
std::string ClsStart::OwnText(std::string_view english) {
    const bool korean = ClsData::PlaySetting.LangSelect == 1;
    for (const auto& pair : kOwnTexts)
        if (english == pair.english) return korean ? pair.korean : pair.english;
    // An unknown text comes back as it was given, so callers can pass any string without checking
    // HasOwnText first.
    return std::string(english);
}

// The pattern is looked up with its "{}" still in place, since that is how the table spells it.
// With "120" and "7", "MONEY {}     DIAMONDS {}" first becomes "MONEY 120     DIAMONDS {}" with
// the search resuming at 9, then "MONEY 120     DIAMONDS 7".
std::string ClsStart::OwnFormat(std::string_view english, const std::vector<std::string>& args) {
    std::string text = OwnText(english);
    size_t at = 0;
    for (const auto& arg : args) {
        at = text.find("{}", at);
        // Surplus arguments are dropped. With too few, the loop ends early and the remaining "{}"
        // stay visible in the text.
        if (at == std::string::npos) break;
        text.replace(at, 2, arg);
        // Steps over the inserted text, so an argument that itself contains "{}" is not filled by
        // the next one.
        at += arg.size();
    }
    return text;
}

void ClsStart::Awake() {
    // A copy that fails to register stops here, so it does not load the settings again over those
    // already held in ClsData.
    if (!RegisterInstance()) return;
    CreationStep();
}

void ClsStart::Start() {
    // Applies the same rule to the first frame: only the registered instance may rebuild the
    // shared text copies.
    if (instance != this) return;
    FirstFrameStep();
}

// The order matters: the save path is set and its folder created before the settings are loaded,
// and the settings are loaded before TutorialSet reads FirstGame.
void ClsStart::CreationStep() {
    auto& platform = engine::Platform::Get();
    platform.SetTargetFrameRate(kTargetFrameRate);
    ClsData::G_RootPAthpersistentDataPath = platform.persistentDataPath() + "/Data";
    // With an error code, create_directories reports a failure here instead of throwing. A folder
    // that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(*ClsData::G_RootPAthpersistentDataPath, ec);
    // Startup goes on after a failure; the settings loaders below fall back to defaults when they
    // cannot read a file.
    if (ec) LogMgr::ShowLog("ClsStart::Awake=" + ec.message(), true, 1);

    FilePlaySettingLoad();
    FileSoundSettingLoad();

    TutorialSet();
}

// Reads FirstGame without clearing it. On a first game TM keeps whatever state the scene gave it,
// as nothing here switches it on.
void ClsStart::TutorialSet() {
    tutorialPlayOnStart = ClsData::PlaySetting.FirstGame;
    // TM stays null if the scene builder did not fill it, hence the check.
    if (!ClsData::PlaySetting.FirstGame && TM) TM->SetActive(false);
}

void ClsStart::FirstFrameStep() {
    // What was finished before an exception stays in place. The version check comes last, so if it
    // throws, the texts are already loaded.
    try {
        const engine::Vector2 screen = engine::Platform::Get().screenSize();
        ClsData::G_ScreenW = screen.x;
        ClsData::G_ScreenH = screen.y;
        // Passes height divided by width, so a taller screen gives a larger value. Without an
        // ObjectMgr only this fit is left out, and the texts still load.
        if (auto* om = ObjectMgr::Get()) om->ScreenSet(ClsData::G_ScreenH / ClsData::G_ScreenW);
        LoadLangData();
        LoadItemLangData();
        if (auto* services = GameGoogleManager::Get()) services->VersionCheck();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsStart::Start Error=") + e.what(), true, 1);
    }
}

// A missing, empty or unreadable settings file leaves the defaults.
void ClsStart::FilePlaySettingLoad() {
    // The defaults are set in memory only; nothing is written to disk here.
    if (!SaveFiles::FilePlaySettingLoad()) InitPlaySetting();
}

void ClsStart::FileSoundSettingLoad() {
    // Handled apart from the play settings, so losing this file resets neither the language nor
    // the first-game flag.
    if (!SaveFiles::FileSoundSettingLoad()) InitSoundSetting();
}

void ClsStart::InitPlaySetting() {
    auto& s = ClsData::PlaySetting;
    // Makes TutorialSet arrange the tutorial, so it also plays again when an existing settings
    // file could not be read.
    s.FirstGame = true;
    s.IsUseTurningFource = false;
    s.JoyPos = 1;
    // Needed because CreationStep has no handler of its own. If the language query throws,
    // LangSelect keeps its earlier value and the three fields above are already set.
    try {
        s.LangSelect = engine::Platform::Get().systemLanguage() == "Korean" ? 1 : 0;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsStart::InitPlaySetting=") + e.what(), true, 1);
    }
}

void ClsStart::InitSoundSetting() {
    auto& s = ClsData::SoundSetting;
    s.SoundEffect = true;
    s.BgmEffect = true;
    s.SoundVolume = 50;
    s.BgmVolume = 50;
    // Game speed is stored with the sound settings, so it returns to 2 whenever that file cannot
    // be read.
    s.GameSpeed = 2;
}

void ClsStart::LoadLangData() {
    Lang_E = ToVector(kLangE);
    Lang_K = ToVector(kLangK);
    // Replaces the whole vector, so references to earlier elements of G_Lang_S become invalid.
    // Sizing by the Korean table suits both languages, as each has 36 entries.
    ClsData::G_Lang_S = std::vector<Text>(Lang_K.size());
    // Must follow the building of both tables, since it copies from whichever one the language
    // selects.
    SetL();
}

// Works like LoadLangData, but with the 125 star names and no redraw at the end.
void ClsStart::LoadItemLangData() {
    LangPlanet_K = ToVector(kPlanetK);
    LangPlanet_E = ToVector(kPlanetE);
    ClsData::G_LangPlanet_S = std::vector<Text>(LangPlanet_K.size());
    SetPlanetL();
}

// Can be called again after LangSelect changes, as both tables stay in memory. The copy is made
// before the redraw, and without a current scene or a "Canvas" object only the redraw is skipped.
void ClsStart::SetL() {
    CopyLanguage(Lang_K, Lang_E, ClsData::G_Lang_S);
    // Our own texts follow the same choice, shown or hidden.
    if (auto* scene = engine::Scene::current())
        if (auto* canvas = scene->FindIncludingInactive("Canvas")) LocalText::RedrawAll(*canvas);
}

// Separate from SetL, so a language switch has to call both. This one redraws nothing, so star
// names already on screen are not refreshed from here.
void ClsStart::SetPlanetL() {
    CopyLanguage(LangPlanet_K, LangPlanet_E, ClsData::G_LangPlanet_S);
}

}  // namespace starsail
