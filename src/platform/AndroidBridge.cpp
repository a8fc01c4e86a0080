#include "platform/AndroidBridge.h"

#include <string>
#include <string_view>

#include "platform/Log.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <jni.h>
#endif

namespace qm {

#ifdef __ANDROID__
namespace {

// The dotted form is what ClassLoader.loadClass expects; FindClass takes slashes instead.
constexpr const char* GateClassName = "com.quillmere.privacy.PrivacyGateActivity";
// A Runnable whose run() is the native function at the end of this file.
constexpr const char* RunnableClassName = "com.quillmere.privacy.WithdrawalRunnable";

// Created on the first request and kept, so later requests post the same runnable.
jobject withdrawalRunnable = nullptr;

// A local reference released when the scope ends, whichever way it ends.
class LocalRef {
public:
    // Takes over the reference, so the caller must not delete it as well. Null is accepted and
    // simply tests false.
    LocalRef(JNIEnv* env, jobject reference) : env_(env), reference_(reference) {}
    ~LocalRef() {
        if (reference_ != nullptr) {
            env_->DeleteLocalRef(reference_);
        }
    }
    // A copy would delete the same local reference twice.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    jobject Get() const { return reference_; }
    // Valid only when the wrapped reference really is a Java class, since the cast checks nothing.
    jclass Class() const { return static_cast<jclass>(reference_); }
    explicit operator bool() const { return reference_ != nullptr; }

private:
    JNIEnv* env_;
    jobject reference_;
};

// A Java exception left pending would break every later call on this thread, so it is
// reported and cleared here.
bool Failed(JNIEnv* env, std::string_view step) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    // The description has to come before the clear, as it prints the pending exception.
    env->ExceptionDescribe();
    env->ExceptionClear();
    Log::Error("The Android bridge failed while " + std::string(step) + ".");
    return true;
}

// FindClass on a native thread sees only the system's classes; the activity's class loader
// sees the app's.
jobject LoadAppClass(JNIEnv* env, jobject activity, const char* name) {
    const LocalRef activityClass(env, env->GetObjectClass(activity));
    const jmethodID getClassLoader =
        env->GetMethodID(activityClass.Class(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (Failed(env, "finding the class loader")) {
        return nullptr;
    }
    const LocalRef loader(env, env->CallObjectMethod(activity, getClassLoader));
    if (Failed(env, "reading the class loader")) {
        return nullptr;
    }
    const LocalRef loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (Failed(env, "finding the class loader's class")) {
        return nullptr;
    }
    const jmethodID loadClass =
        env->GetMethodID(loaderClass.Class(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    const LocalRef className(env, env->NewStringUTF(name));
    if (Failed(env, "naming the class")) {
        return nullptr;
    }
    // The loaded class comes back as a new local reference that the caller must release; a class
    // that is not found raises an exception and ends as null.
    jobject loaded = env->CallObjectMethod(loader.Get(), loadClass, className.Get());
    return Failed(env, std::string("loading ") + name) ? nullptr : loaded;
}

jobject CurrentActivity(JNIEnv* env) {
    // SDL hands out a new local reference on each call, which is why the callers wrap the result
    // in a LocalRef.
    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (activity == nullptr) {
        Failed(env, "reading the current activity");
    }
    return activity;
}

bool EnsureRunnable(JNIEnv* env, jobject activity) {
    // The pointer is set only after every step below has succeeded, so a failed attempt leaves it
    // null and the next request starts over. No lock guards it, so requests must stay on one
    // thread.
    if (withdrawalRunnable != nullptr) {
        return true;
    }
    const LocalRef runnableClass(env, LoadAppClass(env, activity, RunnableClassName));
    if (!runnableClass) {
        return false;
    }
    const jmethodID constructor = env->GetMethodID(runnableClass.Class(), "<init>", "()V");
    if (Failed(env, "finding the runnable's constructor")) {
        return false;
    }
    const LocalRef runnable(env, env->NewObject(runnableClass.Class(), constructor));
    if (Failed(env, "creating the runnable")) {
        return false;
    }
    // A local reference would end with this scope, while the runnable has to survive for later
    // requests; the global reference keeps it alive.
    withdrawalRunnable = env->NewGlobalRef(runnable.Get());
    return withdrawalRunnable != nullptr;
}

// Display cut-outs are reported from API level 28.
constexpr int CutoutApiLevel = 28;

// activity.getWindow().getDecorView().getRootWindowInsets().getDisplayCutout(), or nothing.
jobject DisplayCutout(JNIEnv* env, jobject activity) {
    struct Step {
        const char* method;
        const char* signature;
    };
    // Each method is looked up on the object the previous one returned, so the order is the call
    // chain itself, and each signature must name the exact return type.
    constexpr Step steps[] = {{"getWindow", "()Landroid/view/Window;"},
                              {"getDecorView", "()Landroid/view/View;"},
                              {"getRootWindowInsets", "()Landroid/view/WindowInsets;"},
                              {"getDisplayCutout", "()Landroid/view/DisplayCutout;"}};
    // The loop releases every object it steps through. Starting from a duplicate keeps it from
    // releasing the activity reference that the caller still owns.
    jobject current = env->NewLocalRef(activity);
    for (const Step& step : steps) {
        // Takes over the object from the previous pass and frees it when this pass ends, by which
        // time `current` already holds the next one.
        const LocalRef owner(env, current);
        const LocalRef ownerClass(env, env->GetObjectClass(owner.Get()));
        const jmethodID method = env->GetMethodID(ownerClass.Class(), step.method, step.signature);
        if (Failed(env, std::string("finding ") + step.method)) {
            return nullptr;
        }
        current = env->CallObjectMethod(owner.Get(), method);
        // A null without an exception is a normal answer, for instance when the screen has no
        // cut-out, and is passed on without an error message.
        if (Failed(env, std::string("calling ") + step.method) || current == nullptr) {
            return nullptr;
        }
    }
    return current;
}

int SafeInset(JNIEnv* env, jobject cutout, const char* method) {
    const LocalRef cutoutClass(env, env->GetObjectClass(cutout));
    const jmethodID getter = env->GetMethodID(cutoutClass.Class(), method, "()I");
    if (Failed(env, std::string("finding ") + method)) {
        return 0;
    }
    const jint inset = env->CallIntMethod(cutout, getter);
    // A failed getter counts as no inset, so that edge is left untrimmed while the other three
    // still apply.
    return Failed(env, std::string("calling ") + method) ? 0 : inset;
}

}  // namespace

bool AndroidBridge::Available() {
    return true;
}

ScreenRect AndroidBridge::SafeArea(int width, int height) {
    const ScreenRect whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    // Older systems lack getDisplayCutout, and looking it up there would raise and log an error on
    // every call.
    if (env == nullptr || SDL_GetAndroidSDKVersion() < CutoutApiLevel) {
        return whole;
    }
    const LocalRef activity(env, CurrentActivity(env));
    if (!activity) {
        return whole;
    }
    const LocalRef cutout(env, DisplayCutout(env, activity.Get()));
    if (!cutout) {
        return whole;
    }
    const int left = SafeInset(env, cutout.Get(), "getSafeInsetLeft");
    const int right = SafeInset(env, cutout.Get(), "getSafeInsetRight");
    const int top = SafeInset(env, cutout.Get(), "getSafeInsetTop");
    const int bottom = SafeInset(env, cutout.Get(), "getSafeInsetBottom");
    // Insets that use up the whole width or height would give an empty or negative area: 600 and
    // 400 in a width of 1000 leave 0, so the whole window is returned instead.
    if (left + right >= width || top + bottom >= height) {
        Log::Warning("The display cut-outs leave no room; the whole window is used.");
        return whole;
    }
    // The origin is at the bottom left, so the bottom inset becomes the y offset. A 1080 by 2400
    // window with 90 at the top and 30 at the bottom gives 0, 30, 1080, 2280.
    return {static_cast<float>(left), static_cast<float>(bottom),
            static_cast<float>(width - left - right), static_cast<float>(height - top - bottom)};
}

void AndroidBridge::RequestPrivacyWithdrawal() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (env == nullptr) {
        Log::Error("Privacy withdrawal failed: no Java environment on this thread.");
        return;
    }
    const LocalRef activity(env, CurrentActivity(env));
    if (!activity || !EnsureRunnable(env, activity.Get())) {
        return;
    }
    const LocalRef activityClass(env, env->GetObjectClass(activity.Get()));
    const jmethodID runOnUiThread =
        env->GetMethodID(activityClass.Class(), "runOnUiThread", "(Ljava/lang/Runnable;)V");
    if (Failed(env, "finding runOnUiThread")) {
        return;
    }
    // Called off the UI thread, this only queues the runnable, so the check after it covers the
    // posting and not what the gate does later.
    env->CallVoidMethod(activity.Get(), runOnUiThread, withdrawalRunnable);
    Failed(env, "posting to the UI thread");
}

// Runs on the Android UI thread; touches nothing of the game's state.
extern "C" JNIEXPORT void JNICALL Java_com_quillmere_privacy_WithdrawalRunnable_run(JNIEnv* env,
                                                                                    jobject) {
    // Java binds to this function by its name, which spells out the package, class and method, so
    // renaming either side means renaming both. The activity is fetched again because local
    // references and the JNI environment belong to one thread.
    const LocalRef activity(env, CurrentActivity(env));
    if (!activity) {
        return;
    }
    const LocalRef gate(env, LoadAppClass(env, activity.Get(), GateClassName));
    if (!gate) {
        return;
    }
    const jmethodID request =
        env->GetStaticMethodID(gate.Class(), "requestWithdrawal", "(Landroid/app/Activity;)V");
    if (Failed(env, "finding requestWithdrawal")) {
        return;
    }
    env->CallStaticVoidMethod(gate.Class(), request, activity.Get());
    // An exception still pending on return would be thrown into the Java code that called run.
    Failed(env, "calling the privacy gate");
}

#else

// SDL and JNI headers are included only for Android, so nothing in this branch may use them.
bool AndroidBridge::Available() {
    return false;
}

void AndroidBridge::RequestPrivacyWithdrawal() {
    Log::Warning("Privacy withdrawal is not available outside the Android app.");
}

ScreenRect AndroidBridge::SafeArea(int width, int height) {
    return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

#endif

}  // namespace qm
