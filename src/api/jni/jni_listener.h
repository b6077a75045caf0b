// The listener that passes the end of a request on to a Java object.
#pragma once

#include <jni.h>

#include "orla/recognition_text.h"

class OrlaRecognitionTextListenerJNI final : public OrlaRecognitionTextListener {
 public:
  // One that calls nobody.
  OrlaRecognitionTextListenerJNI() = default;
  OrlaRecognitionTextListenerJNI(JNIEnv* env, jobject listener);
  OrlaRecognitionTextListenerJNI(const OrlaRecognitionTextListenerJNI&) = delete;
  OrlaRecognitionTextListenerJNI& operator=(const OrlaRecognitionTextListenerJNI&) = delete;
  ~OrlaRecognitionTextListenerJNI() override;

  void OnRecognize(void* request, int error, int reserved) override;
  OrlaRecognitionTextListener* Clone() override;

 private:
  JavaVM* vm_ = nullptr;
  jclass class_ = nullptr;  // global references
  jobject listener_ = nullptr;
};
