/*
 * Keeps the score lists in one flat array, filled first with placeholder rows and cached replies,
 * later by requests and finished games. StartUp() waits for the profile and rewards clients before
 * the array is built; until then HighScores() gives null and the calls that take a game do
 * nothing. SynchronizeInternal() cancels the pending request, records the new one in wrr_ and
 * sends it, and Poll() picks up the reply from OnFrame(). Refreshing() finds the lists concerned
 * through wrr_, so its fields must stay unchanged until those lists are valid again.
 */
#include "progression/scores/HighScoreClient.h"

#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "backend/ProfileClient.h"
#include "backend/screens/AwaitedRequests.h"
#include "backend/web/WebUtilities.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

constexpr const char* kPlaceholderName = "Hoplark";
/// The scopes of a trophy request, and the members of its reply.
constexpr std::array<std::pair<ScoreboardMode, const char*>, 2> kTrophyModes{
    {{ScoreboardMode::AllTime, "allTime"}, {ScoreboardMode::Daily, "daily"}}};
constexpr std::array<std::pair<ScoreboardLocal, const char*>, 2> kTrophyScopes{
    {{ScoreboardLocal::Global, "global"}, {ScoreboardLocal::Local, "local"}}};

uint64_t Now() {
    return WebUtilities::UnixEpochMilliseconds();
}

/// A look copied through its text form, so that the copy shares nothing.
CustomizationSet Copy(const CustomizationSet& look) {
    return ReadLook(look.ToJSON());
}

}  // namespace

void HighScoreClient::Describe(Schema<HighScoreClient>&) {}

std::filesystem::path HighScoreClient::CacheFile(int game, int difficulty, int mode, int scope) {
    return Platform::Current().data.Join(fmt::format("HighScore.{}.{}.{}.{}.cache", game, difficulty, mode, scope));
}

void HighScoreClient::OnStart() {
    // The condition is true for a hard or trophy request under way once the network has failed; a
    // soft one sets autoAbort and is left out.
    World::Current().Service<AwaitedRequests>().Watch(
        *this, [this] { return !IsFinished() && NetworkFailure() && !AutoAbort(); }, [this] { Cancel(); });
    Start(StartUp());
}

Routine HighScoreClient::StartUp() {
    profileClient_ = ProfileClient::Instance();
    if (!profileClient_) co_return;
    // A restart destroys the profile client, and this with it a frame later.
    co_await Until([this] { return !profileClient_ || profileClient_->ReadyForAction(); });
    co_await Until([this] {
        const auto rewards = RewardsClient::Instance();
        return !profileClient_ || (rewards && rewards->IsReady());
    });
    if (!profileClient_) co_return;
    homeBase_ = profileClient_->AccessVariable("HomeBase");
    playerName_ = profileClient_->AccessVariable("PlayerName");
    BuildLists();
}

void HighScoreClient::BuildLists() {
    const hoplark::ExpTable& table = RewardsClient::Instance()->ExpTable();
    const auto customizer = CharacterCustomizer::Instance();
    const CustomizationSet look = customizer ? Copy(customizer->GetDefaultCustomization()) : CustomizationSet{};
    const uint64_t now = Now();
    // The lists are built aside and handed over at the end, since a non-null highScores_ tells
    // HighScores() and OnFrame() that they can be used.
    auto lists = std::make_unique<Lists>();
    for (int g = 0; g < kGameTypes; ++g) {
        for (int d = 0; d < kGameDifficulties; ++d) {
            // For a GetStarScore() value of 5000 the step is 50, and the placeholder rows fall
            // from 5000 to 500. The division drops the remainder, so a value from 0 to 99 makes
            // each of these rows 0.
            const int step = table.GetStarScore(static_cast<GameType>(g), static_cast<GameDifficulty>(d), 3) / 100;
            for (int m = 0; m < kModes; ++m) {
                for (int s = 0; s < kScopes; ++s) {
                    // The index must match the one in At(), which reads highScores_ and so cannot
                    // serve yet. With three modes and three scopes, game 0, difficulty 1, mode 2
                    // and scope 1 give ((0 + 1) * 3 + 2) * 3 + 1 = 16.
                    HighScoreList& list = (*lists)[((g * kGameDifficulties + d) * kModes + m) * kScopes + s];
                    for (int k = 0; k < HighScoreList::kRows; ++k) {
                        list.topTen[k] = {DatabaseObjectId(), kPlaceholderName, step * (100 - 10 * k), 0, now};
                    }
                    list.topPlayer = look;
                    try {
                        // fromJSON() leaves the list's own timestamp at 0, so cached rows count as
                        // old and a SynchronizeSoft() with an age such as kBoardAge asks for new
                        // ones.
                        if (const auto cached = Files::ReadIfPresent(CacheFile(g, d, m, s)))
                            list.fromJSON(Json::Parse(*cached));
                    } catch (const std::exception& error) {
                        // What was read stays; the first request replaces it.
                        Log::Warning("The high scores' cache {} cannot be read: {}",
                                     CacheFile(g, d, m, s).filename().string(), error.what());
                    }
                }
            }
        }
    }
    highScores_ = std::move(lists);
}

HighScoreList& HighScoreClient::At(int game, int difficulty, int mode, int scope) {
    return (*highScores_)[((game * kGameDifficulties + difficulty) * kModes + mode) * kScopes + scope];
}

HighScoreList* HighScoreClient::HighScores(GameType game, GameDifficulty difficulty, ScoreboardMode mode,
                                           ScoreboardLocal local) {
    const int g = static_cast<int>(game), d = static_cast<int>(difficulty);
    const int m = static_cast<int>(mode), s = static_cast<int>(local);
    if (!highScores_ || g < 0 || g >= kGameTypes || d < 0 || d >= kGameDifficulties || m < 0 || m >= kModes || s < 0 ||
        s >= kScopes) {
        return nullptr;
    }
    return &At(g, d, m, s);
}

void HighScoreClient::SynchronizeSoft(GameType game, GameDifficulty difficulty, ScoreboardMode mode,
                                      ScoreboardLocal local, uint64_t age) {
    HighScoreList* list = HighScores(game, difficulty, mode, local);
    // With an age of 60000, a list stamped 1000000 is not asked for again until the clock has
    // passed 1060000.
    if (!list || NetworkFailure() || list->timestamp + age >= Now()) return;
    SynchronizeInternal(static_cast<int>(game), static_cast<int>(difficulty), static_cast<int>(mode),
                        static_cast<int>(local), false);
    // The flag belongs to the request just sent, so it cannot be set earlier. Through AutoAbort()
    // it keeps the watch in OnStart() off this request.
    wrr_.request->autoAbort = true;
    Retry();
}

void HighScoreClient::SynchronizeHard(GameType game, GameDifficulty difficulty, ScoreboardMode mode,
                                      ScoreboardLocal local) {
    if (!HighScores(game, difficulty, mode, local)) return;
    SynchronizeInternal(static_cast<int>(game), static_cast<int>(difficulty), static_cast<int>(mode),
                        static_cast<int>(local), false);
    Retry();
}

void HighScoreClient::SynchronizeTrophy(GameType game, GameDifficulty difficulty) {
    if (!HighScores(game, difficulty, ScoreboardMode::AllTime, ScoreboardLocal::Global)) return;
    // The mode and scope are zeros that nothing reads, since a trophy request takes both from
    // kTrophyModes and kTrophyScopes.
    SynchronizeInternal(static_cast<int>(game), static_cast<int>(difficulty), 0, 0, true);
    Retry();
}

std::vector<HighScoreList*> HighScoreClient::Refreshing() {
    if (!wrr_.trophy) return {&At(wrr_.game, wrr_.difficulty, wrr_.mode, wrr_.local)};
    std::vector<HighScoreList*> lists;
    for (const auto& [mode, modeName] : kTrophyModes) {
        for (const auto& [scope, scopeName] : kTrophyScopes) {
            lists.push_back(&At(wrr_.game, wrr_.difficulty, static_cast<int>(mode), static_cast<int>(scope)));
        }
    }
    return lists;
}

void HighScoreClient::SynchronizeInternal(int game, int difficulty, int mode, int local, bool trophy) {
    // Must come before wrr_ is overwritten: it marks the old request's lists valid again, and
    // finds them through wrr_.
    Cancel();
    wrr_ = {nullptr, game, difficulty, mode, local, trophy};
    for (HighScoreList* list : Refreshing()) list->online = list->valid = false;

    const std::string home = WebUtilities::UrlEncode(homeBase_->asString());
    std::string path;
    if (trophy) {
        path = fmt::format("/highscores/trophy?type={}&difficulty={}&homeBase={}", game, difficulty, home);
    } else {
        std::string scope;
        // The Local list is asked for by the park's id, or as INT when that is empty. The versus
        // list adds the id as a further parameter, giving "local=H&homeBase=...".
        switch (static_cast<ScoreboardLocal>(local)) {
            case ScoreboardLocal::Global: scope = "G"; break;
            case ScoreboardLocal::HomebaseVersus: scope = "H&homeBase=" + home; break;
            default: scope = home.empty() ? "INT" : home; break;
        }
        path = fmt::format("/highscores/get?type={}&difficulty={}&mode={}&local={}", game, difficulty, mode, scope);
    }
    path += "&";
    profileClient_->AppendProfile(path);
    wrr_.request = profileClient_->SendRequest(path, false);
}

// The request is flagged for whoever else holds it and dropped here, so Poll() never reads a late
// reply. The lists keep their rows but are no longer marked online.
void HighScoreClient::Cancel() {
    if (!wrr_.request) return;
    wrr_.request->abort = true;
    for (HighScoreList* list : Refreshing()) list->valid = true;
    wrr_.request = nullptr;
}

void HighScoreClient::Retry() {
    if (profileClient_) profileClient_->RetryConnection();
}

bool HighScoreClient::IsFinished() const {
    return !wrr_.request || wrr_.request->finished;
}

bool HighScoreClient::AutoAbort() const {
    return wrr_.request && wrr_.request->autoAbort;
}

bool HighScoreClient::NetworkFailure() const {
    return !profileClient_ || profileClient_->CriticalNetworkError();
}

void HighScoreClient::OnFrame() {
    if (highScores_) Poll();
}

void HighScoreClient::Poll() {
    if (!wrr_.request) return;
    // Cancel() drops the request itself, so an abort seen here was set elsewhere.
    if (wrr_.request->abort) {
        for (HighScoreList* list : Refreshing()) list->valid = true;
        wrr_.request = nullptr;
        return;
    }
    if (!wrr_.request->finished) return;
    const Json reply = wrr_.request->response;
    const std::vector<HighScoreList*> lists = Refreshing();
    wrr_.request = nullptr;
    if (!wrr_.trophy) {
        HighScoreResponse(wrr_.game, wrr_.difficulty, wrr_.mode, wrr_.local, reply);
    } else {
        // Each of the four parts is taken by itself, so one that cannot be read leaves its list's
        // old rows and does not stop the others.
        for (const auto& [mode, modeName] : kTrophyModes) {
            for (const auto& [scope, scopeName] : kTrophyScopes) {
                HighScoreResponse(wrr_.game, wrr_.difficulty, static_cast<int>(mode), static_cast<int>(scope),
                                  reply[modeName][scopeName]);
            }
        }
    }
    // Whatever the reply was, no request is on its way for these any more.
    for (HighScoreList* list : lists) list->valid = true;
}

void HighScoreClient::HighScoreResponse(int game, int difficulty, int mode, int scope, const Json& reply) {
    // A refused reply does not reach the file, so the cache keeps the last one that could be read.
    // Scores from InsertScore() are not written there.
    if (!FillFromReply(At(game, difficulty, mode, scope), reply, Now())) return;
    try {
        Files::Replace(CacheFile(game, difficulty, mode, scope), reply.Write());
    } catch (const std::exception& error) {
        Log::Warning("A score list could not be kept: {}", error.what());
    }
}

void HighScoreClient::InsertScore(GameType game, GameDifficulty difficulty, GameRanking, int score, int time,
                                  uint64_t timestamp) {
    if (!HighScores(game, difficulty, ScoreboardMode::AllTime, ScoreboardLocal::Global)) return;
    for (int m = 0; m < kModes; ++m) {
        for (int s = 0; s < kScopes; ++s) {
            InsertInto(At(static_cast<int>(game), static_cast<int>(difficulty), m, s), static_cast<ScoreboardLocal>(s),
                       score, time, timestamp);
        }
    }
}

void HighScoreClient::InsertInto(HighScoreList& list, ScoreboardLocal scope, int score, int time, uint64_t timestamp) {
    HighScoreEntryPlayer& best = list.playerHighest;
    // An equal score keeps the earlier time and stamp. This comes before the search for a place,
    // so the best rises even when the score misses the top ten.
    if (best.score < score) best.score = score, best.time = time, best.timestamp = timestamp;

    // Climbs from the bottom past rows that are not better. With rows 1000, 900 and so on down to
    // 100, a score of 700 gets place 3, above the older 700.
    int place = HighScoreList::kRows;
    while (place > 0 && score >= list.topTen[place - 1].score) --place;
    if (place == HighScoreList::kRows) return;

    const DatabaseObjectId me = profileClient_->Profile();
    int mine = 0;
    while (mine < HighScoreList::kRows && list.topTen[mine].profile != me) ++mine;
    // The player's own row already stands higher, so the new one is left out. Without such a row,
    // mine is kRows and never less than place.
    if (mine < place) return;

    const std::string name = scope == ScoreboardLocal::HomebaseVersus ? homeBase_->asString() : playerName_->asString();
    const HighScoreEntry row{me, name, score, time, timestamp};
    list.online = false;
    if (mine == place) {
        list.topTen[place] = row;
    } else {
        // The row below shifts down over the player's old row, or off the end when there was none.
        const int last = std::min(mine, HighScoreList::kRows - 1);
        // Runs from the bottom up so that no row is overwritten before it has moved. With mine 6
        // and place 3, rows 5, 4 and 3 go to 6, 5 and 4; with mine 10, the old row 9 drops out.
        for (int i = last; i > place; --i) list.topTen[i] = list.topTen[i - 1];
        list.topTen[place] = row;
    }
    if (place == 0) {
        const auto customizer = CharacterCustomizer::Instance();
        if (customizer) list.topPlayer = Copy(customizer->playerCustomization);
    }
    // place counts from 0 and position from 1. A score that got no row has returned above and
    // leaves the position alone.
    best.position = place + 1;
}

}  // namespace hoplark
