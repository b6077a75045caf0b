// Scope guards over the Java Native Interface.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "platform/log.h"

#define JNI_LOG(level, ...) ORLA_LOG(level, "ZEKT_TAG", __VA_ARGS__)

namespace HWR::api {

// The calling thread's environment. Attaches the thread if need be, and detaches only what it
// attached: a thread left attached keeps the virtual machine from ever exiting.
class AttachedEnv {
 public:
  explicit AttachedEnv(JavaVM* vm) : vm_(vm) {
    if (vm->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6) == JNI_EDETACHED) {
      attached_ = Attach(&JavaVM::AttachCurrentThread) == JNI_OK;
    }
    if (env_ == nullptr) JNI_LOG(kError, "Can't attach to javaVM'");
  }
  AttachedEnv(const AttachedEnv&) = delete;
  AttachedEnv& operator=(const AttachedEnv&) = delete;
  ~AttachedEnv() {
    if (attached_) vm_->DetachCurrentThread();
  }

  explicit operator bool() const { return env_ != nullptr; }
  JNIEnv* get() const { return env_; }
  JNIEnv* operator->() const { return env_; }

 private:
  // The result's type is void** in the JDK and JNIEnv** on Android.
  template <typename Out>
  jint Attach(jint (JavaVM::*attach)(Out, void*)) {
    return (vm_->*attach)(reinterpret_cast<Out>(&env_), nullptr);
  }

  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

template <typename Ref>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, Ref ref) : env_(env), ref_(ref) {}
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  ~LocalRef() {
    if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
  }

  explicit operator bool() const { return ref_ != nullptr; }
  Ref get() const { return ref_; }

 private:
  JNIEnv* env_;
  Ref ref_;
};

// Appends the UTF-8 form of `units`, which is false for a lone surrogate and for U+0000, which
// would end the text early.
inline bool AppendUtf8(std::u16string_view units, std::string& out) {
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    if (code == 0) return false;
    if (code >= 0xD800 && code <= 0xDFFF) {
      const char32_t low = i + 1 < units.size() ? units[i + 1] : 0;
      if (code > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    }
    const auto put = [&](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (code < 0x80) {
      put(code);
    } else if (code < 0x800) {
      put(0xC0 | code >> 6);
      put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      put(0xE0 | code >> 12);
      put(0x80 | (code >> 6 & 0x3F));
      put(0x80 | (code & 0x3F));
    } else {
      put(0xF0 | code >> 18);
      put(0x80 | (code >> 12 & 0x3F));
      put(0x80 | (code >> 6 & 0x3F));
      put(0x80 | (code & 0x3F));
    }
  }
  return true;
}

// A string in UTF-8, made from its UTF-16 code units. (The virtual machine's own UTF-8 is another
// thing: it writes a character beyond U+FFFF as two surrogates of three bytes each.)
class Utf8Chars {
 public:
  Utf8Chars(JNIEnv* env, jstring text) : given_(text != nullptr) {
    if (text == nullptr || env->ExceptionCheck()) return;
    std::u16string units(env->GetStringLength(text), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()),
                         reinterpret_cast<jchar*>(units.data()));
    read_ = !env->ExceptionCheck();
    encoded_ = read_ && AppendUtf8(units, chars_);
  }
  Utf8Chars(const Utf8Chars&) = delete;
  Utf8Chars& operator=(const Utf8Chars&) = delete;

  // Null for a null string and for one that cannot be read. One that has no UTF-8 form gives "",
  // which names no file, language, type or mode, so that the call goes on as for any other name
  // that it does not know.
  const char* get() const { return !read_ ? nullptr : encoded_ ? chars_.c_str() : ""; }
  // The string as a path: as above, but a path that was given is never null, which may mean that
  // there is none.
  const char* path() const { return given_ && !read_ ? "" : get(); }

 private:
  bool given_;
  bool read_ = false;
  bool encoded_ = false;
  std::string chars_;
};

// Null and empty for a null array, and for one that cannot be read.
class ByteElements {
 public:
  ByteElements(JNIEnv* env, jbyteArray array) : env_(env), array_(array) {
    if (array == nullptr || env->ExceptionCheck()) return;
    const jsize size = env->GetArrayLength(array);
    bytes_ = env->GetByteArrayElements(array, nullptr);
    size_ = bytes_ != nullptr ? size : 0;
  }
  ByteElements(const ByteElements&) = delete;
  ByteElements& operator=(const ByteElements&) = delete;
  ~ByteElements() {
    if (bytes_ != nullptr) env_->ReleaseByteArrayElements(array_, bytes_, JNI_ABORT);
  }

  const char* data() const { return reinterpret_cast<const char*>(bytes_); }
  int size() const { return size_; }

 private:
  JNIEnv* env_;
  jbyteArray array_;
  jbyte* bytes_ = nullptr;
  jsize size_ = 0;
};

// Describes and clears a pending exception.
inline void DropException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  env->ExceptionDescribe();
  env->ExceptionClear();
}

}  // namespace HWR::api
