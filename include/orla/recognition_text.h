// The recognizer object: select a language, add strokes, recognize, read the candidates.
//
//   OrlaRecognitionText recognizer;
//   recognizer.Initialize();
//   recognizer.SetLanguage("en_US.db", nullptr, "en_US");
//   recognizer.SetAsyncMode(false);
//   recognizer.AddStroke(x, y, count);
//   if (recognizer.Recognize() == 0) Show(recognizer.GetResultString(0));
//
// Threads: one thread drives the object. Beside it, every call may be made from inside a listener,
// and StopAsync from anywhere. A request keeps the ink, the settings and the databases that it was
// made with, so nothing done afterwards disturbs it. No call throws: those that return a code most
// often give 14 when memory runs out, or should anything else be thrown inside. A request may get
// another code for want of memory: Recognize returns 18, with (29, "HwrLoadEnvironment") recorded,
// when a Chinese, Japanese or Korean database cannot be bound for it; the request answers
// 1 when a line's recognizer in another language, or the English database's step beside Chinese,
// cannot have its work memory, as for a line beyond a limit; and an asynchronous Recognize returns
// 1 when no worker thread can start, whose stack takes memory too, with nothing recorded and no
// listener called.
//
// Error record (orla/last_error.h): the object's own refusals write none, so that it then holds an
// older record: SetLanguage's 9, AddStroke's 9 and 1, RemoveStroke's 9, a 14 before Initialize or
// with no language, and SetRecogMode's false. A database refused with 29, a list refused with 1
// (see SetUserDictionary) and a request that fails are recorded as the engine records them, though
// a request that reads nothing may record nothing.
#pragma once

#include <memory>

#include "orla/export.h"

class OrlaRecognitionTextImpl;

class ORLA_API OrlaRecognitionTextListener {
 public:
  // Called once for each asynchronous request that was started, on its worker thread. A request
  // that ran has published its result by then, unless a later request's was published first,
  // which then stays the last result, or the result was erased after the request was made (see
  // RemoveAllStrokes); one skipped in stroke mode or stopped before it began publishes none.
  // `request` only tells requests apart and `reserved` is 0.
  //
  // While it runs, the result getters called on its thread give this request's own result, whole,
  // whatever other threads do meanwhile: its candidates and records with 0, none with any other
  // code or when it was skipped. What they return stays valid until OnRecognize returns, and the
  // arrays have the room of the object's own. Once the listener itself clears the object's result
  // or makes a request (RemoveAllStrokes, Recognize, a SetStrokeMode that switches, Finalize or
  // Initialize), the getters give the object's result, as elsewhere.
  //
  // The listeners of one object are called one at a time, in the order in which their requests
  // were made, within a limit: a request that has recognized its ink waits for the requests made
  // before it, their listeners included, and only then publishes its result and calls its own
  // listener, but it waits about 3 s at most. So a slow listener delays every later result, and
  // the 3 s count from the end of the waiting request's own recognition, so that listeners that
  // take longer together run side by side: with listeners that each slept 2 s, three requests made
  // at once had theirs start at about 0, 2,000 and 3,000 ms, the third beside the second. A
  // listener that waits for the call of a request that it made itself stalls for those 3 s (3,004
  // to 3,007 ms measured). A request skipped in stroke mode does not wait, and its listener may be
  // called while an earlier one runs; StopAsync ends every wait.
  //
  // `error` is 0: done, with at least one candidate, or skipped in stroke mode, with none, because
  // the pen moved on. 1: nothing was recognized, or the request was stopped; there are no
  // candidates. 12: it was stopped before it began. 14: memory ran out, or something was thrown;
  // a recognizer's own shortage gives 1 (see above).
  virtual void OnRecognize(void* request, int error, int reserved) = 0;

  // A copy made with `new`, which the request owns and calls. With null it calls nobody. Clone
  // must not call Initialize, Recognize, SetListener, StopAsync or Finalize.
  virtual OrlaRecognitionTextListener* Clone() = 0;

  virtual ~OrlaRecognitionTextListener();
};

class ORLA_API OrlaRecognitionText {
 public:
  OrlaRecognitionText();
  OrlaRecognitionText(const OrlaRecognitionText&) = delete;
  OrlaRecognitionText& operator=(const OrlaRecognitionText&) = delete;
  // Finalizes.
  ~OrlaRecognitionText();

  // Comes first. On an initialized object it finalizes, then starts afresh: the language and its
  // user dictionary, the ink with the lines that stroke mode committed, the result and the listener
  // are gone. What SetAsyncMode, SetStrokeMode, SetRecogType, SetRecogMode and SetBaseline set
  // stays, and "overlaid" is still judged by the last code given to SetLanguage. On a new or a
  // finalized object it lets go of nothing: a language or a listener given before it stays.
  //
  // From a listener, while another thread initializes or finalizes the object (Initialize,
  // Finalize and the destructor wait for the listeners), it answers 14 and changes nothing.
  int Initialize();
  // Stops all requests, waits for them and for every listener of the object to return, and lets go
  // of the language, the ink and the listener. On an object that was never initialized, or is
  // finalized already, it changes nothing: a language or a listener given before it stays, and
  // Initialize then keeps them. No callback starts after it returns, whatever a
  // listener did meanwhile: an asynchronous request that a listener makes then answers 14, and a
  // synchronous one reads nothing, whatever its ink, and answers 1. Called from a listener it does
  // not wait, and the requests that are still running then end silently; while another thread
  // initializes or finalizes the object, it returns at once and leaves that to the other.
  void Finalize();

  // Selects one of the 73 language codes ("en_US", "zh_CN", "numeric" ...) and drops the user
  // dictionary. The secondary database is null or, with a CJK code only, an English one. The last
  // argument is not read. The ink stays, with the lines that stroke mode committed, and so does the
  // last result: strokes added before it, also before one that was refused, are read by the next
  // request in the new language.
  //
  // 9: unknown code, or a secondary database where none is allowed. 29: a database is refused,
  // as is a main one of another language than the code's, or memory ran out while it was read or
  // checked, which leaves (18, "TextDB::Construct"). The main database is taken first, so
  // after a 9 or a 29 for the secondary one the language is selected with its main database alone.
  // Only a Chinese, Japanese or Korean code may have the database of another language, and only
  // of another of these three, whose characters it then reads; "overlaid" with a Chinese code over
  // a Japanese or Korean database is taken, and Recognize then returns 30.
  //
  // Each database is checked as every request would bind it, so that one that no request could
  // read is refused here, with the record of the check that refused it, and not taken. The main
  // database is bound as for the modes other than "overlaid" (and, should that fail for a Chinese
  // database with an overlaid model, as for "overlaid"), which checks a Chinese, Japanese or
  // Korean database's section table, the sections that it binds, its language and its recognition
  // library, also that a recognizer serves the library's kind; and over each European database a
  // decoder is built, which checks its components, its models and its settings text, parsed as the
  // decoder parses it. A Chinese, Japanese or Korean database whose language models are damaged or
  // made for another language leaves (43, "RECOG_CJK::Construct"), and one whose dictionary has
  // another version (44, "RECOG_CJK::Construct"). The files carry no checksum, so a damaged
  // database may still be taken and then read wrongly: with bit 5 of byte 64 of ko_KR.db flipped
  // (its first class code, 0x21 made 0x01) it is taken, and "우리 나라" answers 0 with U+0001 in
  // six of its ten candidates.
  int SetLanguage(const char* mainPath, const char* subPath, const char* code, unsigned short = 0);
  // The same from bytes, which are copied. Empty secondary bytes (null, or a size below 1) are
  // none, and give 0 also with a code that allows none, as en_US. A secondary path always counts:
  // an empty file is refused with 29, and any path gives 9 where none is allowed.
  int SetLanguage(const char* mainData, int mainSize, const char* subData, int subSize,
                  const char* code, unsigned short = 0);

  // Words for the selected language: UTF-16, each followed by kUserWordEnd; `length` counts all
  // units. 0: taken. -1: null words, and the list in use stays. 1: refused, with no language (none
  // set, or the code or the main database refused; a refused secondary leaves the main one), a
  // length of 0 or as below; the list in use is dropped first, so none is left. A refusal for no
  // language or a length of 0 records (28, "UserDBImpl::Construct"), whatever the database. A list
  // serves every request that starts after it, on any thread, until DestoryUserDictionary,
  // Finalize, SetLanguage or the next list. The language that the main database states for itself
  // decides the rest.
  //
  // Chinese keeps words of 1 to 8 units (others are dropped), and refuses with
  // (1, "MTCUserDict::WriteUserDictCJK") a list that keeps none or overflows the dictionary's
  // counts. With character bigrams in the database, its lines, but not the mode "char", are then
  // read by a search that takes a run of 2 or more characters that spells a word as one cheap
  // piece, so that its candidate rises; the search ranks the other candidates a little differently
  // too. Words of one character are never looked up. Capitals A to Z match small letters, and a
  // word that mixes ASCII letters with other characters, digits included, is never found. Japanese
  // and Korean keep the list by the same rules, but nothing reads it.
  //
  // Elsewhere the list is a vocabulary that the decoder searches beside the database's. An entry
  // may be words with single blanks between; its capitals are dropped, and it is found with each
  // word written in small letters, with a first capital or in capitals. The whole list is refused,
  // recording nothing, when it does not end with kUserWordEnd, when an entry is empty, over 256
  // units, begins or ends with a blank or has two together, when it needs more than 100,000 nodes
  // (about 17,700 random words of seven letters), or when no entry is left. An entry that holds
  // U+0000 (never a character of a word, whatever the database) or a character that the database
  // has no model for, or a single word that the database knows, is left out.
  int SetUserDictionary(const unsigned short* words, unsigned int length);
  void DestoryUserDictionary();

  // "text", "text_symbol", "symbol", "email", "url", "number", "phone", "calculator" or "entity".
  // Anything else is "text".
  void SetRecogType(const char* type);
  // "char" (one CJK character), "sline", "mline" or "overlaid" (characters written over each other;
  // refused, with false, when the last code given to SetLanguage is not Chinese). Anything else is
  // "mline", the default, except "string", with which every request fails. A mode stays until the
  // next call takes another, whatever SetLanguage selects meanwhile: "overlaid" kept over a
  // database that is not Chinese makes every Recognize return 30, recording (29,
  // "HwrLoadEnvironment"), and "char" outside Chinese, Japanese and Korean answers every request
  // with 1, recording (29, "TextEngineImpl::RecognizeChar").
  bool SetRecogMode(const char* mode);
  // On by default.
  void SetAsyncMode(bool on);
  // Asynchronous mode only. The ink then keeps growing between asynchronous requests, and each
  // recognizes only what follows the lines that earlier ones completed; a synchronous Recognize
  // reads the whole ink, and the next stroke starts a new one without the committed lines. A line
  // is completed once a result reads text on a line after it, from later strokes; a stroke written
  // for it after that is read with the lines that follow, not with its own: in
  // examples/inks/english.ink, with "the quick brown fox" 200 units below "hello world", the stem
  // of the d written after the first stroke of "the" gave "hello wortc\n'the\nquick brown fox",
  // where the same strokes at once read "hello world\nthe quick brown fox".
  //
  // Once more than 10 strokes have been added since the last SetStrokeMode, RemoveAllStrokes,
  // Initialize or synchronous Recognize (those of committed lines too; RemoveStroke takes one off),
  // each request first waits 300 ms, to see whether the pen moves on. This is judged when the
  // request's thread begins, by the strokes added by then: a request made with 5 strokes and
  // followed at once by 6 more waits too. When a stroke is added during its wait, the request is
  // skipped: its listener gets 0 and reads no candidates. A request does not wait when it is the
  // first after stroke mode is turned on, RemoveAllStrokes or Initialize, or when two requests have
  // been skipped since the last that ran; StopAsync cuts a wait short, and the request then
  // gives 1. So the request after the last stroke is never skipped, and, when each request is made
  // after the listener of the one before it was called, no more than two in a row are; requests
  // made during a wait each wait on their own, so that more may be skipped in a row.
  //
  // In synchronous mode it is ignored: it switches nothing on or off and erases nothing, neither
  // the ink nor the committed lines nor the result, and only restarts the count of strokes above.
  // So a later SetAsyncMode(true) finds stroke mode as it was before this call.
  void SetStrokeMode(bool on);
  // Guide lines. No recognizer reads them.
  void SetBaseline(int base, int upper);
  // Not owned; null for none. Requests that have started keep their clones.
  void SetListener(OrlaRecognitionTextListener* listener);

  // One stroke; y grows downward and floats are truncated. The first stroke after a Recognize
  // starts a new ink, whatever it answered, 12 included, unless that request was asynchronous in
  // stroke mode; the strokes of a request that answered 12 may be added again. A point may lie at
  // most 65,534 units to the right of the ink's leftmost point and below its topmost one, and in
  // Chinese, Japanese and Korean at most 32,766: a point beyond is taken, but the request then
  // reads nothing. Recognize then returns 1 in synchronous mode; in asynchronous
  // mode it returns 0, the listener gets the 1, and the error record is on the listener's thread,
  // which recognized. Within 65,534 units, and outside the mode
  // "char", a small stroke far from the others that is written first or last is dropped as noise
  // before any recognizer reads the ink, and the rest is read. That holds in every language, with
  // a dot sized by the language: a stroke is small when its points lie within 2 units of each
  // other across and down, or within 11 in Chinese, Japanese and Korean. A stroke far below the
  // others was dropped too, whatever its size. In those three languages this saves only a stroke
  // below or to the right of the others: the 32,766 units are counted from the leftmost and topmost
  // point of the whole ink, the dropped stroke's included, so a dot 40,000 units left of or above
  // the rest still makes the request read nothing.
  //
  // A line in the other languages is also limited in width, in proportion to the height of its
  // small letters as the engine measures it, since the decoder reads the line scaled to that
  // height: with HMMs to 32 columns, in a line of at most 4,096 columns, and with a recurrent
  // network to 100 units, in one of at most 65,534. So a line may be about 128 times that height
  // wide, or 650 times. The height is measured from the rows that the strokes cross most often; a
  // line with too few turns to show them, as a few bars, counts the lower two thirds of its
  // height: two bars 95 units high were read up to 8,112 units apart with HMMs and 41,878 with a
  // recurrent network (Hindi measures its own way: 11,523). A wider line reads nothing, as above,
  // and records (1, "RecogText").
  //
  // The x 2,147,483,647 marks the end of a stroke: the last pair may be (2,147,483,647, 0), which
  // adds no point.
  //
  // 1: the ink is full and the rest was dropped. 9: a null array, `num` below 1, a
  // coordinate that does not fit an int, or any other point whose x is 2,147,483,647. 14: not
  // initialized.
  //
  // The ink holds 32,765 points and stroke ends together, so that n strokes have at most
  // 32,765 - n points: one stroke 32,764, and 16,382 strokes of one point fill it. The stroke that
  // does not fit keeps as many of its first points as fit, as a stroke that requests read, and
  // one that finds no room adds no stroke.
  int AddStroke(const float* x, const float* y, int num);
  int AddStroke(const int* x, const int* y, int num);
  // 9: no such stroke.
  int RemoveStroke(int index);
  // Erases the result too, for good: a request made before it publishes nothing, though its
  // listener reads its own result, so the getters give no candidates until a request made after it
  // publishes. A SetStrokeMode that switches, Initialize and Finalize erase it so too.
  void RemoveAllStrokes();

  // Synchronous: 0 when there is a result, which always has a candidate; 1 when nothing was
  // recognized, and there are then no candidates and no records. Asynchronous: 0 when the
  // request was started; while eight are running, that waits up to three seconds. In stroke mode
  // a started request may wait, or be skipped, as SetStrokeMode says. 12: StopAsync, called on
  // another thread, is waiting for the requests to end, so none is started and no listener called.
  //
  // 14: not initialized, or no language. SetLanguage has bound the database once, so a request
  // fails to bind it only as follows, recording (29, "HwrLoadEnvironment"): in the mode "overlaid",
  // 30 over a database that is not Chinese, 29 over a Chinese one that has no usable overlaid
  // model; outside it, 29 over a Chinese database that only "overlaid" can bind; or for want of
  // memory (see the top). A Chinese, Japanese or Korean database without a recognition library is
  // taken, but each request over it fails with (29, "RECOG_CJK::Recog") but for a lone mark, and
  // in the mode "char" each fails with (1, "TextEngineImpl::RecognizeChar").
  //
  // A lone mark is read before any recognizer, in every mode but "char" and "string" and every
  // language but "numeric", Hindi and Marathi. It is judged on the ink that is left once the small
  // far strokes that AddStroke describes are dropped as noise, so a dash between two taps 1,000
  // units below it reads "-", and that ink is one of these: "." one stroke of one point (with "·"
  // as a second candidate in Chinese, Japanese and Korean); ":" two strokes of at most 2 points
  // each, whose points lie within 2 units of each other across and down, the centre of the second
  // below that of the first by less than 228 units and less than 57 to either side; "-" one stroke
  // of at most 13 points, at most 19 units high and at least 5 times that plus 1 wide, so also
  // two points 1 unit apart side by side; and in Chinese, Japanese and Korean "…" three strokes
  // from left to right, none reaching into the next, each within 26 units across and down, and
  // each centre less than 114 units right of the one before and less than 28 above or below it.
  // Any other ink goes to a recognizer, as a dot of 2 by 2 units of four points, a stroke of two
  // points on one spot, or four taps in a row.
  int Recognize();
  // Stops the running requests and, unless called from a listener, waits for the asynchronous ones
  // and their listeners, so that no callback starts after it returns until a request made after
  // it; so it does also when a listener has finalized the object or started it afresh. Meanwhile
  // an asynchronous Recognize, as from a listener, answers 12 and starts nothing, and a synchronous
  // one reads nothing, whatever its ink, and answers 1, whatever the listener did before, as
  // Initialize.
  void StopAsync();

  // The last result: up to ten candidates, best first, in UTF-16 with a terminating 0. Inside a
  // listener, on its thread, the listener's request's result instead (see OnRecognize). Elsewhere
  // each call reads the last published result whole, but one published between two calls changes
  // what the next gives and rewrites the arrays that earlier pointers read, so read it there when
  // no request is running. Pointers stay valid until Finalize, but a result rewrites only the
  // candidates that it has: a pointer kept from an earlier one reads the new candidate of its
  // index, or the old one where there is none (also while the count is 0, as after
  // RemoveAllStrokes or a request that read nothing). An index beyond the count gives an empty
  // string of its own, and one outside 0 to 9 gives null.
  int GetResultCount() const;
  const unsigned short* GetResultString(int index) const;
  unsigned int GetResultLength(int index) const;

  // For each unit of the best candidate, the first run of strokes that it was written with: the
  // pairs in it (points and stroke ends), and its first and last stroke and point. A space or line
  // break has -1 for these four, or 0 in stroke mode. In the mode "char" the one character has a
  // record of five 0s. Such records, with a space or line break as above, are also given to what
  // the decoder of the languages other than Chinese, Japanese and Korean read, when it took the
  // strokes in an order that scatters one of its characters over more than eight runs of the ink,
  // as characters written over each other may be (examples/inks/overlaid.ink read with en_US.db in
  // "sline"): to the whole reading where its database is the main one, and beside a Chinese,
  // Japanese or Korean database to the English that it read. The request still answers 0.
  // Arguments may be null. Returns `*num`. The arrays are kept as the strings are: entries past the
  // count hold what an older result left.
  int GetCharResultInfo(int** charPointNum, int** startStroke, int** startPoint, int** endStroke,
                        int** endPoint, int* num);
  // Writes nothing.
  void GetCharResultInfoIncudingDelayStrokes(int**, int***, int***, int***, int***, int***, int*);

  const char* GetEngineVersion() const;

 private:
  friend class OrlaRecognitionTextImpl;

  std::shared_ptr<OrlaRecognitionTextImpl> impl_;  // shared with the running requests
};
