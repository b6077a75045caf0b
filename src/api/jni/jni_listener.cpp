/*
 * Turns OnRecognize into a call of the Java method onRecognize(int, int). The constructor takes
 * global references, which are valid on any thread; the other methods get a JNIEnv through
 * AttachedEnv, as one belongs to a single thread.
 */
#include "api/jni/jni_listener.h"

#include "api/jni/jni_scopes.h"

using namespace HWR::api;

OrlaRecognitionTextListenerJNI::OrlaRecognitionTextListenerJNI(JNIEnv* env, jobject listener) {
  if (listener == nullptr || env->GetJavaVM(&vm_) != JNI_OK) return;
  const LocalRef listenerClass(env, env->GetObjectClass(listener));
  class_ = static_cast<jclass>(env->NewGlobalRef(listenerClass.get()));
  listener_ = env->NewGlobalRef(listener);
}

OrlaRecognitionTextListenerJNI::~OrlaRecognitionTextListenerJNI() {
  if (vm_ == nullptr) return;
  if (const AttachedEnv env{vm_}) {
    env->DeleteGlobalRef(class_);
    env->DeleteGlobalRef(listener_);
  }
}

void OrlaRecognitionTextListenerJNI::OnRecognize(void*, int error, int reserved) {
  if (class_ == nullptr || listener_ == nullptr) {
    JNI_LOG(kInfo, "Not initialized");
    return;
  }
  if (const AttachedEnv env{vm_}) {
    if (jmethodID method = env->GetMethodID(class_, "onRecognize", "(II)V")) {
      env->CallVoidMethod(listener_, method, error, reserved);
    }
    // Clears what the Java method threw, or it would stay pending for later JNI calls on this
    // thread.
    DropException(env.get());
  }
}

OrlaRecognitionTextListener* OrlaRecognitionTextListenerJNI::Clone() {
  if (vm_ != nullptr) {
    // The copy takes global references of its own, so either object may go first.
    if (const AttachedEnv env{vm_}) return new OrlaRecognitionTextListenerJNI(env.get(), listener_);
  }
  return new OrlaRecognitionTextListenerJNI();
}
