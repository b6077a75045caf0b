// The natives of TextRecognizerLib, and their registration when the library is loaded.
#include <algorithm>
#include <vector>

#include "api/jni/jni_listener.h"
#include "api/jni/jni_scopes.h"
#include "api/jni/native_handle.h"
#include "api/recognizer_impl.h"
#include "engine/boundary.h"
#include "engine/db_file.h"

// Written with slashes because the same text goes in front of class names for FindClass and inside
// the method signatures below, and JNI takes this form in both.
#define JAVA_PACKAGE "com/tarvine/android/sdk/handwriting/text/impl/"
#define JAVA_STRING "Ljava/lang/String;"

namespace HWR::api {
namespace {

constexpr FunctionName kBridge = "TextRecognizerLib";
// What Java gets for a handle that is not in the table, and for a type or mode that is null or,
// for a mode, refused.
constexpr jint kFailed = 1;

// Calls `call` with the handle's recognizer. No exception gets past here.
template <typename Value>
Value With(jlong handle, Value withoutHandle, auto call, Value withoutMemory) {
  const auto guarded = [&]() -> Value {
    // This shared_ptr keeps the recognizer alive until `call` returns, even if another thread
    // releases the handle meanwhile. A raw pointer taken from the table could dangle halfway
    // through a request.
    const auto native = HandleTable::Instance().Find(handle);
    return native ? call(native->Recognizer()) : withoutHandle;
  };
  return engine::Guarded(kBridge, guarded, withoutMemory);
}

// An unknown handle gives kFailed, and a failure caught by Guarded gives kErrMissing, so the two
// stay apart in Java.
jint CodeFrom(jlong handle, auto call) { return With<jint>(handle, kFailed, call, kErrMissing); }

// The object is made from one whole result, whatever arrives meanwhile.
jobject ObjectFrom(jlong handle, auto make) {
  // An unknown handle and a caught failure both give null, the same answer as a result that `make`
  // cannot turn into an object.
  const auto call = [&](OrlaRecognitionText& recognizer) {
    return make(OrlaRecognitionTextImpl::Of(recognizer)->GetResult());
  };
  return With<jobject>(handle, nullptr, call, nullptr);
}

// For natives declared void. The kOk only satisfies CodeFrom, whose answer is dropped, so a stale
// handle makes the call do nothing and Java is not told.
void Do(jlong handle, auto call) {
  CodeFrom(handle, [&](OrlaRecognitionText& recognizer) {
    call(recognizer);
    return kOk;
  });
}

// The length is passed along, so the text needs no closing zero, and UTF-16 goes over unit for
// unit. The result is null, with an exception pending, when the virtual machine has no memory.
jstring NewString(JNIEnv* env, std::u16string_view text) {
  return env->NewString(reinterpret_cast<const jchar*>(text.data()),
                        static_cast<jsize>(text.size()));
}

jcharArray NewArray(JNIEnv* env, std::u16string_view text) {
  const auto size = static_cast<jsize>(text.size());
  jcharArray array = env->NewCharArray(size);
  if (array != nullptr) {
    env->SetCharArrayRegion(array, 0, size, reinterpret_cast<const jchar*>(text.data()));
  }
  return array;
}

jintArray NewArray(JNIEnv* env, const std::vector<jint>& values) {
  const auto size = static_cast<jsize>(values.size());
  // NewResultInfo makes its arrays in a row. If an earlier one failed, its exception is still
  // pending and JNI forbids another allocation, so the failure is passed on as null instead.
  jintArray array = env->ExceptionCheck() ? nullptr : env->NewIntArray(size);
  if (array != nullptr) env->SetIntArrayRegion(array, 0, size, values.data());
  return array;
}

// The first `count` elements; none when the array is null or shorter.
template <typename Array, typename Element>
std::vector<Element> FirstElements(JNIEnv* env, Array array, jint count,
                                   void (JNIEnv::*getRegion)(Array, jsize, jsize, Element*)) {
  // Checked before the vector is made, since a negative count would turn into a huge size. With 5
  // elements, a count of 3 takes the first three; with 3 elements, a count of 5 takes none.
  if (array == nullptr || count < 1 || count > env->GetArrayLength(array)) return {};
  std::vector<Element> elements(count);
  (env->*getRegion)(array, 0, count, elements.data());
  return elements;
}

// Serves both float and int arrays: the member function passed as `getRegion` fixes the element
// type in FirstElements, and that picks the recognizer's overload. An array that yields nothing is
// passed as a null pointer beside the unchanged `count`, so rejecting it is left to the
// recognizer.
template <typename Array>
void AddStroke(JNIEnv* env, jlong handle, Array x, Array y, jint count, auto getRegion) {
  Do(handle, [&](OrlaRecognitionText& recognizer) {
    const auto xs = FirstElements(env, x, count, getRegion);
    const auto ys = FirstElements(env, y, count, getRegion);
    recognizer.AddStroke(xs.empty() ? nullptr : xs.data(), ys.empty() ? nullptr : ys.data(), count);
  });
}

// Each word that is neither null nor empty, followed by kUserWordEnd.
std::vector<jchar> JoinWords(JNIEnv* env, jobjectArray words) {
  std::vector<jchar> units;
  for (jsize i = 0; i < env->GetArrayLength(words); ++i) {
    // Released on each turn of the loop. Otherwise a long word list would pile up local references
    // until the native returns, and their number is limited.
    const LocalRef word(env, static_cast<jstring>(env->GetObjectArrayElement(words, i)));
    const jsize length = word ? env->GetStringLength(word.get()) : 0;
    if (length == 0) continue;
    const size_t start = units.size();
    // Fills the word's units and one more with kUserWordEnd; the copy below then overwrites all
    // but the last. "ab" and "c" thus give five units: a, b, end, c, end. `start` is an index
    // because the resize may move the buffer.
    units.resize(start + length + 1, kUserWordEnd);
    env->GetStringRegion(word.get(), 0, length, &units[start]);
  }
  return units;
}

// 0 means failure and can't be mistaken for a handle, because HandleTable counts up from 1. If
// Initialize fails, the new object is destroyed here without ever entering the table.
jlong ZEKT_Init(JNIEnv*, jobject) {
  const auto create = []() -> jlong {
    auto native = std::make_shared<NativeHandle>();
    if (native->Recognizer().Initialize() != kOk) return 0;
    return HandleTable::Instance().Add(std::move(native));
  };
  return engine::Guarded(kBridge, create, jlong{0});
}

void ZEKT_Release(JNIEnv*, jobject, jlong handle) {
  Do(handle, [&](OrlaRecognitionText& recognizer) {
    // Finalize comes before the handle leaves the table. Remove does not destroy the recognizer
    // under this lambda, because With still holds a reference; it goes with the last call that
    // uses it. A later release of the same handle finds nothing.
    recognizer.Finalize();
    HandleTable::Instance().Remove(handle);
  });
}

jint ZEKT_SetLanguagePath(JNIEnv* env, jobject, jlong handle, jstring main, jstring sub,
                          jstring code) {
  return CodeFrom(handle, [&](OrlaRecognitionText& recognizer) {
    // The temporaries live until SetLanguage returns, and so do the pointers taken from them. The
    // paths use path() so that one that was given but can't be read arrives as "" and isn't taken
    // for an absent database, which is null.
    return recognizer.SetLanguage(Utf8Chars(env, main).path(), Utf8Chars(env, sub).path(),
                                  Utf8Chars(env, code).get());
  });
}

jint ZEKT_SetLanguageData(JNIEnv* env, jobject, jlong handle, jbyteArray main, jbyteArray sub,
                          jstring code) {
  return CodeFrom(handle, [&](OrlaRecognitionText& recognizer) {
    // The array elements are held only until this lambda returns, and are then released without
    // being copied back to Java.
    const ByteElements mainData(env, main);
    const ByteElements subData(env, sub);
    JNI_LOG(kDebug, "[ZEKT_SetLanguageData] main data size = %d", mainData.size());
    if (sub != nullptr)
      JNI_LOG(kDebug, "[ZEKT_SetLanguageData] sub data size = %d", subData.size());
    return recognizer.SetLanguage(mainData.data(), mainData.size(), subData.data(), subData.size(),
                                  Utf8Chars(env, code).get());
  });
}

jint ZEKT_SetRecogType(JNIEnv* env, jobject, jlong handle, jstring type) {
  return CodeFrom(handle, [&](OrlaRecognitionText& recognizer) {
    const Utf8Chars name(env, type);
    // Only a null or unreadable string fails here. SetRecogType reports nothing to this function,
    // so any other name gives kOk, unlike in ZEKT_SetRecogMode, where the recognizer's refusal
    // becomes kFailed.
    if (name.get() == nullptr) return kFailed;
    recognizer.SetRecogType(name.get());
    return kOk;
  });
}

jint ZEKT_SetRecogMode(JNIEnv* env, jobject, jlong handle, jstring mode) {
  return CodeFrom(handle, [&](OrlaRecognitionText& recognizer) {
    const Utf8Chars name(env, mode);
    return name.get() != nullptr && recognizer.SetRecogMode(name.get()) ? kOk : kFailed;
  });
}

void ZEKT_SetAsyncMode(JNIEnv*, jobject, jlong handle, jboolean on) {
  Do(handle, [&](OrlaRecognitionText& recognizer) { recognizer.SetAsyncMode(on != JNI_FALSE); });
}

void ZEKT_SetStrokeMode(JNIEnv*, jobject, jlong handle, jboolean on) {
  Do(handle, [&](OrlaRecognitionText& recognizer) { recognizer.SetStrokeMode(on != JNI_FALSE); });
}

void ZEKT_StopAsync(JNIEnv*, jobject, jlong handle) {
  Do(handle, [](OrlaRecognitionText& recognizer) { recognizer.StopAsync(); });
}

void ZEKT_SetListener(JNIEnv* env, jobject, jlong handle, jobject listener) {
  // Goes to the NativeHandle itself rather than through Do, because the handle owns the listener
  // and must swap it together with the recognizer's pointer. A null Java listener still makes an
  // object, one that calls nobody.
  engine::Guarded(kBridge, [&] {
    if (const auto native = HandleTable::Instance().Find(handle)) {
      native->SetListener(std::make_unique<OrlaRecognitionTextListenerJNI>(env, listener));
    }
    return kOk;
  });
}

void ZEKT_SetBaseline(JNIEnv*, jobject, jlong handle, jint base, jint upper) {
  Do(handle, [&](OrlaRecognitionText& recognizer) { recognizer.SetBaseline(base, upper); });
}

jint ZEKT_Recognize(JNIEnv*, jobject, jlong handle) {
  return CodeFrom(handle, [](OrlaRecognitionText& recognizer) { return recognizer.Recognize(); });
}

void ZEKT_AddStrokeF(JNIEnv* env, jobject, jlong handle, jfloatArray x, jfloatArray y, jint count) {
  AddStroke(env, handle, x, y, count, &JNIEnv::GetFloatArrayRegion);
}

void ZEKT_AddStrokeI(JNIEnv* env, jobject, jlong handle, jintArray x, jintArray y, jint count) {
  AddStroke(env, handle, x, y, count, &JNIEnv::GetIntArrayRegion);
}

void ZEKT_RemoveStroke(JNIEnv*, jobject, jlong handle, jint index) {
  Do(handle, [&](OrlaRecognitionText& recognizer) { recognizer.RemoveStroke(index); });
}

void ZEKT_ClearStrokes(JNIEnv*, jobject, jlong handle) {
  Do(handle, [](OrlaRecognitionText& recognizer) { recognizer.RemoveAllStrokes(); });
}

jint ZEKT_GetResultCount(JNIEnv*, jobject, jlong handle) {
  // Not CodeFrom, whose kFailed is 1 and would read as one result for an unknown handle.
  return With<jint>(
      handle, 0, [](OrlaRecognitionText& recognizer) { return recognizer.GetResultCount(); }, 0);
}

jobject ZEKT_GetResult(JNIEnv* env, jobject, jlong handle, jint index) {
  return ObjectFrom(handle, [&](const Result& result) -> jobject {
    const auto count = static_cast<jint>(result.candidates.size());
    if (index >= 0 && index < count) return NewString(env, result.candidates[index]);
    JNI_LOG(kError, "[ZEKT_GetResult] The index (%d) is out of bound (%d)", index, count);
    return nullptr;
  });
}

jobject ZEKT_GetResultList(JNIEnv* env, jobject, jlong handle) {
  // Taken by value because the list is resized here. Resizing cuts it to at most kMaxCandidates
  // and pads a shorter one with empty strings. The loop stops at the first empty candidate, so
  // "a", "", "b" gives a Java array of length 1.
  return ObjectFrom(handle, [&](Result result) -> jobject {
    JNI_LOG(kInfo, "[ZEKT_GetResultList]");
    result.candidates.resize(kMaxCandidates);
    jsize count = 0;
    for (const std::u16string& candidate : result.candidates) {
      JNI_LOG(kInfo, "candidate[%d]: size = %d", count, static_cast<int>(candidate.size()));
      if (candidate.empty()) break;
      ++count;
    }

    const LocalRef stringClass(env, env->FindClass("java/lang/String"));
    jobjectArray list =
        stringClass ? env->NewObjectArray(count, stringClass.get(), nullptr) : nullptr;
    for (jsize i = 0; list != nullptr && i < count; ++i) {
      const LocalRef text(env, NewString(env, result.candidates[i]));
      // The exception from the failed allocation is still pending, so no further JNI call is made
      // for the list and Java sees the exception.
      if (!text) return nullptr;
      env->SetObjectArrayElement(list, i, text.get());
    }
    return list;
  });
}

jobject ZEKT_GetScoreList(JNIEnv*, jobject, jlong) { return nullptr; }

void ZEKT_GetWordInfo(JNIEnv*, jobject, jlong, jint, jintArray, jintArray, jintArray) {}

jobject NewResultInfo(JNIEnv* env, std::u16string_view text, const std::vector<CharInfo>& chars) {
  std::vector<jint> pointCounts;
  std::vector<jint> ranges;
  for (const CharInfo& info : chars) {
    pointCounts.push_back(info.CharPointNum);
    // Four numbers for each character, so those of character i start at index 4 * i. Two
    // characters give two point counts and eight range numbers. The Java class relies on this
    // order.
    ranges.insert(ranges.end(), {info.StartStroke, info.StartPoint, info.EndStroke, info.EndPoint});
  }

  const LocalRef infoClass(env, env->FindClass(JAVA_PACKAGE "TextRecognizerResultInfo"));
  jmethodID constructor =
      infoClass ? env->GetMethodID(infoClass.get(), "<init>", "([C[I[I)V") : nullptr;
  if (constructor == nullptr) return nullptr;
  const LocalRef textArray(env, NewArray(env, text));
  const LocalRef countArray(env, NewArray(env, pointCounts));
  const LocalRef rangeArray(env, NewArray(env, ranges));
  // Checking the last array is enough: when an earlier one fails, its pending exception makes the
  // later NewArray calls return null too.
  if (!rangeArray) return nullptr;
  return env->NewObject(infoClass.get(), constructor, textArray.get(), countArray.get(),
                        rangeArray.get());
}

jobject ZEKT_GetCharResultInfo(JNIEnv* env, jobject, jlong handle) {
  return ObjectFrom(handle, [&](const Result& result) -> jobject {
    const std::u16string best = result.candidates.empty() ? u"" : result.candidates.front();
    JNI_LOG(kInfo, "[ZEKT_GetCharResultInfo]");
    JNI_LOG(kInfo, "[ZEKT_GetCharResultInfo] nCandLen = %d", static_cast<int>(best.size()));
    JNI_LOG(kInfo, "[ZEKT_GetCharResultInfo] nCharResultNum = %d",
            static_cast<int>(result.chars.size()));
    // Both sizes count UTF-16 units, so a character beyond U+FFFF needs two records. No candidate
    // and no records gives an object with empty arrays, while no candidate with one record gives
    // null.
    if (best.size() == result.chars.size()) return NewResultInfo(env, best, result.chars);
    JNI_LOG(kError,
            "[ZEKT_GetCharResultInfo] Not equal result text's length and character result number.");
    return nullptr;
  });
}

jint ZEKT_GenerateAndSave(JNIEnv*, jobject, jlong, jstring, jstring) { return kOk; }

jint ZEKT_SetUserDictMode(JNIEnv*, jobject, jlong, jstring) { return kOk; }

jint ZEKT_SetUserDictionary(JNIEnv* env, jobject, jlong handle, jobjectArray words) {
  // Null words and an unknown handle give -1. An empty array means that the dictionary is to be
  // dropped, but an array of only empty words still goes to SetUserDictionary.
  const auto set = [&](OrlaRecognitionText& recognizer) {
    JNI_LOG(kInfo, "[ZEKT_SetUserDictionary]");
    if (words == nullptr) return -1;
    if (env->GetArrayLength(words) == 0) {
      recognizer.DestoryUserDictionary();
      return kOk;
    }
    std::vector<jchar> units = JoinWords(env, words);
    units.reserve(1);  // Only empty words still make a list, which is refused as empty.
    const int code =
        recognizer.SetUserDictionary(units.data(), static_cast<unsigned>(units.size()));
    if (code != kOk) JNI_LOG(kError, "[ZEKT_SetUserDictionary] err = %d", code);
    return code;
  };
  return With<jint>(handle, -1, set, kErrMissing);
}

jlong ZEKT_GetDBVersion(JNIEnv* env, jobject, jstring path) {
  // Needs no handle, since the version is read from the file at `path`. A failure caught by
  // Guarded gives -1.
  const auto version = [&] {
    return static_cast<jlong>(engine::DatabaseFileVersion(Utf8Chars(env, path).path()));
  };
  return engine::Guarded(kBridge, version, jlong{-1});
}

jboolean ZEKT_IsValidDB(JNIEnv* env, jobject, jstring path) {
  const auto check = [&]() -> jboolean {
    return engine::CheckDatabaseFile(Utf8Chars(env, path).path()) == engine::FileCheck::kDatabase;
  };
  return engine::Guarded(kBridge, check, jboolean{JNI_FALSE});
}

// The JDK declares the two texts without const.
JNINativeMethod Native(const char* name, const char* signature, auto* function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

// A class may leave out the natives that it has no use for.
bool RegisterDeclaredNatives(JNIEnv* env, jclass libClass) {
  // Each signature must match the Java declaration exactly, because a mismatch looks the same as a
  // method left out: it is logged, skipped, and fails only when Java calls it. Overloads such as
  // ZEKT_AddStroke share a Java name and are told apart by signature alone.
  const JNINativeMethod natives[] = {
      Native("ZEKT_Init", "()J", ZEKT_Init),
      Native("ZEKT_Release", "(J)V", ZEKT_Release),
      Native("ZEKT_SetLanguage", "(J" JAVA_STRING JAVA_STRING JAVA_STRING ")I",
             ZEKT_SetLanguagePath),
      Native("ZEKT_SetLanguage", "(J[B[B" JAVA_STRING ")I", ZEKT_SetLanguageData),
      Native("ZEKT_SetRecogType", "(J" JAVA_STRING ")I", ZEKT_SetRecogType),
      Native("ZEKT_SetRecogMode", "(J" JAVA_STRING ")I", ZEKT_SetRecogMode),
      Native("ZEKT_SetAsyncMode", "(JZ)V", ZEKT_SetAsyncMode),
      Native("ZEKT_SetStrokeMode", "(JZ)V", ZEKT_SetStrokeMode),
      Native("ZEKT_SetStopAsync", "(J)V", ZEKT_StopAsync),
      Native("ZEKT_SetListener",
             "(JL" JAVA_PACKAGE "TextRecognizerImpl$TextRecognizerImplListener;)V",
             ZEKT_SetListener),
      Native("ZEKT_SetBaseline", "(JII)V", ZEKT_SetBaseline),
      Native("ZEKT_Recognize", "(J)I", ZEKT_Recognize),
      Native("ZEKT_AddStroke", "(J[F[FI)V", ZEKT_AddStrokeF),
      Native("ZEKT_AddStroke", "(J[I[II)V", ZEKT_AddStrokeI),
      Native("ZEKT_RemoveStroke", "(JI)V", ZEKT_RemoveStroke),
      Native("ZEKT_ClearStrokes", "(J)V", ZEKT_ClearStrokes),
      Native("ZEKT_GetResultCount", "(J)I", ZEKT_GetResultCount),
      Native("ZEKT_GetResult", "(JI)" JAVA_STRING, ZEKT_GetResult),
      Native("ZEKT_GetResultList", "(J)[" JAVA_STRING, ZEKT_GetResultList),
      Native("ZEKT_GetScoreList", "(J)[F", ZEKT_GetScoreList),
      Native("ZEKT_GetWordInfo", "(JI[I[I[I)V", ZEKT_GetWordInfo),
      Native("ZEKT_GetCharResultInfo", "(J)L" JAVA_PACKAGE "TextRecognizerResultInfo;",
             ZEKT_GetCharResultInfo),
      Native("ZEKT_GenerateAndSave", "(J" JAVA_STRING JAVA_STRING ")I", ZEKT_GenerateAndSave),
      Native("ZEKT_SetUserDictMode", "(J" JAVA_STRING ")I", ZEKT_SetUserDictMode),
      Native("ZEKT_SetUserDictionary", "(J[" JAVA_STRING ")I", ZEKT_SetUserDictionary),
      Native("ZEKT_GetDBVersion", "(" JAVA_STRING ")J", ZEKT_GetDBVersion),
      Native("ZEKT_IsValidDB", "(" JAVA_STRING ")Z", ZEKT_IsValidDB),
  };
  // Registered one at a time, so that a method the class lacks costs only itself. The walk stops
  // at the first method that exists but can't be registered, and loading then fails.
  return std::ranges::all_of(natives, [&](const JNINativeMethod& native) {
    if (env->GetMethodID(libClass, native.name, native.signature) != nullptr) {
      return env->RegisterNatives(libClass, &native, 1) >= 0;
    }
    JNI_LOG(kWarning, "Warning: There is no method (%s)", native.name);
    // GetMethodID leaves an exception pending when it finds nothing, and the next lookup may not
    // run until that is cleared.
    DropException(env);
    return true;
  });
}

// 0 is no JNI version, so returning it from JNI_OnLoad makes the virtual machine refuse the
// library.
jint Fatal(const char* what) {
  JNI_LOG(kError, "Fatal error: unable to %s", what);
  return 0;
}

}  // namespace
}  // namespace HWR::api

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  using namespace HWR::api;
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_2) != JNI_OK) {
    return Fatal("get environment");
  }
  // During JNI_OnLoad, FindClass uses the class loader of the class that is loading the library,
  // so the application's own classes can be found here.
  const LocalRef libClass(env, env->FindClass(JAVA_PACKAGE "TextRecognizerLib"));
  if (!libClass) return Fatal("get class");
  if (!RegisterDeclaredNatives(env, libClass.get())) return Fatal("register native apis");
  return JNI_VERSION_1_2;
}
