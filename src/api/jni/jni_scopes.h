// Scope guards over the Java Native Interface.
#pragma once

#include <jni.h>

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

// Null for a null string, and for one that cannot be read.
class Utf8Chars {
 public:
  Utf8Chars(JNIEnv* env, jstring text)
      : env_(env),
        text_(text),
        chars_(text != nullptr && !env->ExceptionCheck() ? env->GetStringUTFChars(text, nullptr)
                                                         : nullptr) {}
  Utf8Chars(const Utf8Chars&) = delete;
  Utf8Chars& operator=(const Utf8Chars&) = delete;
  ~Utf8Chars() {
    if (chars_ != nullptr) env_->ReleaseStringUTFChars(text_, chars_);
  }

  const char* get() const { return chars_; }

 private:
  JNIEnv* env_;
  jstring text_;
  const char* chars_;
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
