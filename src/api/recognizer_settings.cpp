// The recognizer object's life, language, settings and ink.
#include <algorithm>
#include <utility>

#include "api/api_log.h"
#include "api/language_table.h"
#include "api/recognizer_impl.h"
#include "core/error.h"
#include "core/point_file.h"

using namespace HWR;
using namespace HWR::api;

namespace {

// A type that is not listed, or null, selects kTypeText.
constexpr std::pair<std::string_view, RecognitionType> kTypes[] = {
    {"email", kTypeEmail},           {"url", kTypeUrl},
    {"number", kTypeNumber},         {"phone", kTypePhone},
    {"calculator", kTypeCalculator}, {"entity", kTypeEntity},
};

// A mode that is not listed selects Mode::kLines, which has no name of its own here.
constexpr std::pair<std::string_view, Mode> kModes[] = {
    {"char", Mode::kChar},
    {"string", Mode::kString},
    {"sline", Mode::kLine},
    {"overlaid", Mode::kOverlaid},
};

// The name must not be null, as it is compared as a string; both callers pass it through OrEmpty.
template <typename Value, size_t kSize>
Value Lookup(const std::pair<std::string_view, Value> (&table)[kSize], const char* name,
             Value otherwise) {
  for (const auto& [known, value] : table) {
    if (known == name) return value;
  }
  return otherwise;
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The loader keeps only the pointer, which is enough because SelectLanguage runs it before the
// client's call returns. The result of Construct is not looked at here: SelectLanguage tests the
// database itself.
auto FromFile(const char* path) {
  return [path](short type, int index) {
    auto db = std::make_shared<TextDB>();
    db->Construct(path, type, index);
    return db;
  };
}

// The returned pointer addresses the database but shares ownership of the whole struct, so the
// bytes live as long as the database does. They are declared before it and are therefore destroyed
// after it.
auto FromCopyOf(Bytes data) {
  struct DatabaseWithBytes {
    Image bytes;
    TextDB db;
  };
  return [data](short type, int index) {
    auto owner = std::make_shared<DatabaseWithBytes>();
    owner->bytes.assign(data.begin(), data.end());
    owner->db.Construct(reinterpret_cast<const unsigned char*>(owner->bytes.data()),
                        static_cast<unsigned int>(data.size()), type, index);
    return std::shared_ptr<TextDB>(owner, &owner->db);
  };
}

int RefuseCode(const char* code) {
  API_LOG(kError, "[SetLanguage] Invalid Language Code: %s", code);
  return kResultBadArgument;
}

// Destroying an unconstructed database records an error of its own; the reason must outlast that.
void DiscardKeepingError(std::shared_ptr<void> refused) {
  // The caller must move in its last reference; with another one left, reset would destroy nothing
  // here. A shared_ptr<void> still runs the right destructor, so this serves TextDB and UserDB
  // alike.
  const SavedError reason;
  refused.reset();
  reason.Restore();
}

// The error is logged before the database is discarded, while LastError still describes the failed
// construction.
int RefuseDatabase(std::shared_ptr<TextDB> db, int id) {
  API_LOG(kError, "[SetLanguage] TextDB (%d) Construction Failed: %d(%s)", id,
          static_cast<int>(LastError::Get()), LastError::GetErrorFunctionName());
  DiscardKeepingError(std::move(db));
  return kErrBinding;
}

}  // namespace

int OrlaRecognitionTextImpl::Initialize() {
  API_LOG(kDebug, "[%s] start", "Initialize");
  const auto life = LockLife();
  if (!life) return kErrMissing;
  // Initializing twice starts afresh. The new list and store are allocated after this but before
  // mutex_ is taken, so a failed allocation leaves the object finalized, not half set up.
  Release();
  auto requests = std::make_shared<RequestList>();
  auto results = std::make_unique<ResultStore>(kMaxCandidateLength);

  const Lock lock(mutex_);
  requests_ = std::move(requests);
  results_ = std::move(results);
  EraseResult();  // so that a listener that initializes reads the new result
  API_LOG(kDebug, "[%s] end", "Initialize");
  return kOk;
}

void OrlaRecognitionTextImpl::Finalize() {
  // The lock lives until the end of the if statement, so Release runs under it.
  if (const auto life = LockLife()) Release();
}

std::unique_lock<std::mutex> OrlaRecognitionTextImpl::LockLife() {
  std::unique_lock life(lifeMutex_, std::defer_lock);
  // A listener must not block here. If another thread is in Finalize, it holds this mutex while it
  // waits for that listener's request to end, and the two would wait for each other for ever.
  if (RequestList::InsideListener()) {
    life.try_lock();
  } else {
    life.lock();
  }
  return life;
}

void OrlaRecognitionTextImpl::Release() {
  std::shared_ptr<RequestList> requests;
  {
    // Only the pointer is taken under the lock. Closing the list lets listeners run and requests
    // publish, and publishing needs mutex_.
    const Lock lock(mutex_);
    requests = requests_;
  }
  // The listeners that are still to be called find the object whole.
  if (requests) {
    API_LOG(kDebug, "[%s] start", "Finalize");
    requests->Close();
  }
  // Done even without a list: a listener may have finalized the object while requests were still
  // in flight.
  AwaitRequests();
  // Before the first Initialize there is nothing to tear down, so a listener or language set by
  // then is kept. Initializing again goes on from here and drops both.
  if (!requests) return;

  {
    const Lock lock(listenerMutex_);
    m_pListener = nullptr;
  }
  DestroyDB();

  const Lock lock(mutex_);
  // The local pointer still holds the list, so it is not destroyed while mutex_ is held.
  requests_.reset();
  results_.reset();
  strokes_.Clear();
  m_nStrokeCount = 0;
  // This also raises publishedSequence_ to lastSequence_. A request still in flight, as when a
  // listener finalizes, then leaves Publish before it reaches the store that is now null.
  ResetIncrementalState();
  API_LOG(kDebug, "[%s] end", "Finalize");
}

// Those of a list that a listener's Initialize replaced too: the list no longer waits for them.
void OrlaRecognitionTextImpl::AwaitRequests() {
  // The listener's own request is among those counted, so waiting here would never end.
  if (RequestList::InsideListener()) return;
  std::unique_lock lock(flightMutex_);
  requestEnded_.wait(lock, [&] { return requestsInFlight_ == 0; });
}

int OrlaRecognitionTextImpl::SetLanguage(const char* mainPath, const char* subPath,
                                         const char* code) {
  return SelectLanguage(OrEmpty(code), FromFile(mainPath),
                        subPath != nullptr ? FromFile(subPath) : Loader());
}

int OrlaRecognitionTextImpl::SetLanguage(Bytes mainData, Bytes subData, const char* code) {
  return SelectLanguage(OrEmpty(code), FromCopyOf(mainData),
                        subData.empty() ? Loader() : FromCopyOf(subData));
}

int OrlaRecognitionTextImpl::SelectLanguage(const char* code, const Loader& main,
                                            const Loader& secondary) {
  API_LOG(kDebug, "[SetLanguage] language = %s", code);
  API_LOG(kDebug, "[SetLanguage] Latest Updated Engine Date : %s", LATEST_UPDATE_FOR_HWRENGINE);
  // The new databases are built before they replace the old ones, so that a request made
  // meanwhile, as from a listener, finds one language or the other. A refused code or main
  // database leaves none.
  const auto mainId = static_cast<int16_t>(GetLanguageId(code, 0));
  // The user dictionary goes too, as the whole set is swapped out. The argument is evaluated
  // before the lock is taken, so the refusal is logged outside it.
  const auto refuse = [&](int answer) {
    Databases dropped;  // released once the lock is
    const Lock lock(mutex_);
    m_nMainLangId = mainId;
    std::swap(settings_.databases, dropped);
    return answer;
  };
  if (mainId == kLangNone) return refuse(RefuseCode(code));
  Databases chosen{.main = main(mainId, 0)};
  // The loaders return a database even when its construction failed; a null implementation is what
  // marks it as refused.
  if (TextDBImpl::Of(chosen.main.get()) == nullptr) {
    return refuse(RefuseDatabase(std::move(chosen.main), mainId));
  }

  // Without its secondary database the language is taken with its main one alone.
  int answer = kOk;
  // An error from here on does not mean that the language was refused. "fr_FR" with a secondary
  // source answers kResultBadArgument, as the table gives it no secondary id, yet French is
  // selected with its main database.
  if (secondary) {
    const auto subId = static_cast<int16_t>(GetLanguageId(code, 1));
    if (subId == kLangNone) {
      answer = RefuseCode(code);
    } else if (auto db = secondary(subId, 1); TextDBImpl::Of(db.get()) == nullptr) {
      answer = RefuseDatabase(std::move(db), subId);
    } else {
      chosen.secondary = std::move(db);
    }
  }

  // Copied before the lock, so that an allocation that fails leaves the old language untouched.
  std::string selected = code;
  {
    const Lock lock(mutex_);
    m_nMainLangId = mainId;
    m_szLanguageCode.swap(selected);
    settings_.codeRange = GetRangeValue(mainId, code);
    // The new set has no user dictionary, so one set earlier is dropped with the main database it
    // was built against, and the client has to set it again.
    std::swap(settings_.databases, chosen);  // the old ones go once the lock is released
  }
  if (answer == kOk) API_LOG(kDebug, "[%s] end", "SetLanguage");
  return answer;
}

void OrlaRecognitionTextImpl::DestroyDB() {
  API_LOG(kDebug, "[%s] start", "DestroyDB");
  // Requests made earlier hold copies of the settings, so the databases they use live on until
  // they let go.
  Databases dropped;
  {
    const Lock lock(mutex_);
    std::swap(settings_.databases, dropped);
  }
  API_LOG(kDebug, "[%s] end", "DestroyDB");
}

int OrlaRecognitionTextImpl::SetUserDictionary(const uint16_t* words, uint32_t length) {
  if (words == nullptr) return -1;
  std::shared_ptr<TextDB> main;
  {
    const Lock lock(mutex_);
    // The old dictionary goes before the new one is tried, so a failed construction leaves none.
    // Null words return earlier and keep it.
    settings_.databases.user.reset();
    main = settings_.databases.main;
  }

  auto user = std::make_shared<UserDB>();
  if (const int code = user->Construct(main.get(), words, length)) {
    DiscardKeepingError(std::move(user));
    return code;
  }
  const Lock lock(mutex_);
  // SetLanguage may have replaced the main database during the construction. The new dictionary
  // belongs to the old one, so it is then dropped, though the answer is still kOk.
  if (settings_.databases.main == main) settings_.databases.user = std::move(user);
  return kOk;
}

void OrlaRecognitionTextImpl::DestoryUserDictionary() {
  const Lock lock(mutex_);
  settings_.databases.user.reset();
}

void OrlaRecognitionTextImpl::SetRecogType(const char* type) {
  API_LOG(kDebug, "[SetRecogType] type = %s", OrEmpty(type));
  const Lock lock(mutex_);
  settings_.textType = Lookup(kTypes, OrEmpty(type), kTypeText);
  settings_.codeRange = GetRangeValue(m_nMainLangId, m_szLanguageCode.c_str());
}

bool OrlaRecognitionTextImpl::SetRecogMode(const char* mode) {
  API_LOG(kDebug, "[SetRecogMode] mode = %s", OrEmpty(mode));
  const Mode wanted = Lookup(kModes, OrEmpty(mode), Mode::kLines);
  const Lock lock(mutex_);
  // The answer depends on the language already chosen, so SetLanguage has to come first for
  // "overlaid". A refusal leaves the mode as it was.
  if (wanted == Mode::kOverlaid && !IsChinese(m_nMainLangId)) return false;
  settings_.mode = wanted;
  API_LOG(kDebug, "[%s] end", "SetRecogMode");
  return true;
}

void OrlaRecognitionTextImpl::SetAsyncMode(bool on) {
  API_LOG(kDebug, "[SetAsyncMode] async mode: %d", on);
  const Lock lock(mutex_);
  // Stroke mode keeps its value but counts only together with this flag, so switching back to
  // asynchronous mode resumes it.
  m_bAsyncMode = on;
}

void OrlaRecognitionTextImpl::SetStrokeMode(bool on) {
  API_LOG(kDebug, "[%s] : %d", "SetStrokeMode", on);
  const Lock lock(mutex_);
  // The count restarts even when the mode is then refused. Stroke mode can be changed only while
  // asynchronous mode is on.
  m_nStrokeCount = 0;
  if (!m_bAsyncMode) {
    API_LOG(kDebug, "[SetStrokeMode] Failed to stroke mode setting (Currently SyncMode");
    return;
  }
  API_LOG(kDebug, "[SetStrokeMode] stroke mode %s", on ? "on" : "off");
  // Setting the mode it already has keeps the committed lines and the last result; only a real
  // change discards them.
  if (std::exchange(m_bStrokeMode, on) != on) ResetIncrementalState();
}

void OrlaRecognitionTextImpl::SetBaseline(int base, int upper) {
  API_LOG(kDebug, "[%s] %d %d", "SetBaseline", base, upper);
  const Lock lock(mutex_);
  // Kept in the client's coordinates; a request shifts its own copy by the ink's origin. A
  // baseline of 120 over ink whose origin is at y = 100 becomes 20, while a negative value is left
  // alone.
  settings_.baseline = base;
  settings_.upperline = upper;
}

void OrlaRecognitionTextImpl::SetListener(OrlaRecognitionTextListener* listener) {
  API_LOG(kDebug, "[%s]", "SetListener");
  // Requests that have already cloned the former listener go on to call their clones.
  const Lock lock(listenerMutex_);
  m_pListener = listener;
}

template <typename Coordinate>
int OrlaRecognitionTextImpl::AddCoordinates(const Coordinate* x, const Coordinate* y, int num) {
  const Lock lock(mutex_);
  if (!requests_) {
    API_LOG(kError, "[AddStroke] g_ppointData memory is NULL!");
    return kErrMissing;
  }
  std::optional<ClientStroke> stroke;
  // The count is tested before the spans are made, since a negative one would turn into a huge
  // length.
  if (x != nullptr && y != nullptr && num >= 1)
    stroke = MakeStroke(std::span(x, num), std::span(y, num));
  if (!stroke) {
    API_LOG(kError, "[AddStroke] Inavlid parameter(x: %p, y: %p, size: %d",
            static_cast<const void*>(x), static_cast<const void*>(y), num);
    return kResultBadArgument;
  }

  // Set at first and by a request outside stroke mode. The old ink stays until the next valid
  // stroke arrives, so a refused stroke does not clear it.
  if (m_bNewWriting) {
    prefix_.reset();  // the committed lines go with the old ink
    strokes_.Clear();
    m_bNewWriting = false;
  }
  ++m_nStrokeCount;
  return strokes_.Add(std::move(*stroke)) ? kOk : 1;
}

int OrlaRecognitionTextImpl::AddStroke(const float* x, const float* y, int num) {
  return AddCoordinates(x, y, num);
}

int OrlaRecognitionTextImpl::AddStroke(const int* x, const int* y, int num) {
  API_LOG(kDebug, "[%s] %d", "AddStroke", num);
  return AddCoordinates(x, y, num);
}

int OrlaRecognitionTextImpl::RemoveStroke(int index) {
  const Lock lock(mutex_);
  // The requests in flight number the strokes as they were, so they may commit nothing.
  const bool keepsPrefix = prefix_ && index >= prefix_->strokeNum;
  // The copy has the same content but is a new object, and Publish accepts an extension only for
  // the object that the request was made with. It is made before the stroke is removed, so a
  // failed allocation changes nothing.
  auto prefix = keepsPrefix ? std::make_shared<Prefix>(*prefix_) : nullptr;
  if (!strokes_.Remove(index)) {
    API_LOG(kError, "[RemoveStroke] Inavlid stroke index(%d)", index);
    return kResultBadArgument;
  }
  prefix_ = std::move(prefix);
  --m_nStrokeCount;
  return kOk;
}

void OrlaRecognitionTextImpl::RemoveAllStrokes() {
  API_LOG(kDebug, "[RemoveAllStrokes] start");
  const Lock lock(mutex_);
  strokes_.Clear();
  m_nStrokeCount = 0;
  // The prefix must go with the strokes: AdjustPoints refuses a request whose prefix covers more
  // strokes than the buffer holds.
  ResetIncrementalState();
  API_LOG(kDebug, "[RemoveAllStrokes] End");
}

// The caller holds mutex_.
void OrlaRecognitionTextImpl::ResetIncrementalState() {
  m_nID = 0;
  // Not below kMaxSkipsInARow, which is 2, so the first request after a reset is recognized
  // without a pause. That request sets the count to 0, and then up to two in a row may be skipped.
  m_nSkipCount = 3;
  prefix_.reset();
  EraseResult();
}

void OrlaRecognitionTextImpl::SavePlt(const char* path, InkView ink, bool truncate,
                                      const char* label) {
  // A copy, as the end mark may have to be appended and the view belongs to the caller. Empty ink
  // is written as the end mark alone.
  StrokePointList closed(ink.begin(), ink.end());
  const bool hasEnd = !ink.empty() && IsInkEnd(ink.back());
  if (!hasEnd) closed.push_back(kInkEnd);
  if (!WritePointFile(path, closed, truncate, OrEmpty(label))) {
    API_LOG(kDebug, "[SavePlt] open %s failed!!!", OrEmpty(path));
    return;
  }
  API_LOG(kDebug, "[SavePlt] %sEndOfWriting tag ", hasEnd ? "" : "No ");
  API_LOG(kDebug, "[SavePlt] Done!!!");
}
