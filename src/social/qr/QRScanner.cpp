#include "social/qr/QRScanner.h"

#include <chrono>

#include "engine/ar/TrackingEngine.h"
#include "engine/scene/types/Schema.h"
#include "platform/AutoResetEvent.h"
#include "platform/CameraLuminanceSource.h"
#include "platform/QrCodeReader.h"
#include "platform/camera/CameraFrame.h"

namespace hoplark {
namespace {

/// Between the end of one decode and the look at the next frame: a code is read well enough five times a second.
constexpr auto kRestBetweenFrames = std::chrono::milliseconds(200);
/// How long the main thread waits for the decoder before it says so in the log and waits again.
constexpr auto kJoinPatience = std::chrono::milliseconds(1000);
constexpr float kEngineLookSeconds = 0.1f;

}  // namespace

void QRScanner::Describe(Schema<QRScanner>& type) {
    type.Base<DebugBehaviour>();
}

QRScanner::~QRScanner() {
    // The last guard: a scanner never outlives its thread, whichever way it goes.
    Stop();
}

void QRScanner::AddScanResult(const SceneObject& owner, ScanResultHandler handler) {
    std::shared_ptr<const Subscribers> old = ScanResult.load();
    std::shared_ptr<const Subscribers> next;
    do {
        auto grown = std::make_shared<Subscribers>(*old);
        grown->push_back({AnyRef(&owner), handler});
        next = std::move(grown);
    } while (!ScanResult.compare_exchange_weak(old, next));
}

void QRScanner::RemoveScanResult(const SceneObject& owner) {
    const AnyRef gone(&owner);
    std::shared_ptr<const Subscribers> old = ScanResult.load();
    std::shared_ptr<const Subscribers> next;
    do {
        auto kept = std::make_shared<Subscribers>(*old);
        std::erase_if(*kept, [&](const Subscriber& subscriber) { return subscriber.owner == gone; });
        next = std::move(kept);
    } while (!ScanResult.compare_exchange_weak(old, next));
}

void QRScanner::OnStart() {
    Start(StartUp());
}

Routine QRScanner::StartUp() {
    DebugLog("QR Scanner Start");
    pixelFormat = CameraPixelFormat::Grey;
    wantImage = false;
    registeredFormat = false;
    while (!(tracker = TrackingEngine::Instance())) co_await Seconds(kEngineLookSeconds);
    tracker->RegisterTrackablesUpdated(*this, [this] { OnTrackablesUpdated(); });
    barcodeReader = std::make_unique<QrCodeReader>();
    ewh = std::make_unique<AutoResetEvent>(false);
    // The first enable came before the event existed, and did nothing.
    if (IsLive()) EnableStep();
}

void QRScanner::OnEnable() {
    EnableStep();
}

void QRScanner::EnableStep() {
    if (!ewh || running) return;
    if (thread.joinable()) {
        // A thread that ended on an error is gone already; only its handle is left.
        thread.join();
    }
    DebugLog("QR Scanner Enable");
    running = true;
    alive_ = true;
    ++liveDecoders_;
    ++started_;
    thread = std::thread([this] { DecoderThread(); });
}

void QRScanner::OnDisable() {
    Stop();
}

void QRScanner::OnQuit() {
    Stop();
}

void QRScanner::OnDestroy() {
    Stop();
    if (tracker) tracker->UnregisterTrackablesUpdated(*this);
}

void QRScanner::Stop() {
    if (!thread.joinable()) return;
    if (running) DebugLog("QR Scanner Disable");
    running = false;
    ewh->Set();
    while (alive_) {
        if (!ended_.WaitFor(kJoinPatience)) DebugLog("Waiting for QR thread");
    }
    thread.join();
    wantImage = false;
    image.reset();
    // Scanning again looks at the picture afresh, even if the camera has not moved on.
    lastHanded_.reset();
    hasQrCode = false;
    qrCode.clear();
}

CameraDevice* QRScanner::Camera() {
    // The engine owns its device and drops it when it shuts down: the scanner asks for it each time.
    return tracker ? tracker->GetCameraDevice() : nullptr;
}

void QRScanner::OnTrackablesUpdated() {
    HandOverFrame();
}

void QRScanner::HandOverFrame() {
    if (!wantImage || !running) return;
    CameraDevice* cam = Camera();
    if (!cam) return DebugLog("the camera is missing");
    // A camera opened again after the engine shut down knows nothing of the format.
    if (!registeredFormat || !cam->IsFrameFormatSet(pixelFormat)) {
        registeredFormat = cam->SetFrameFormat(pixelFormat, true);
    }
    std::shared_ptr<const CameraFrame> frame = cam->GetCameraImage(pixelFormat);
    if (!frame) return DebugLog("the camera has no frame yet");
    if (frame == lastHanded_.lock()) return;
    lastHanded_ = frame;
    image = std::move(frame);
    ++handed_;
    wantImage = false;
    ewh->Set();
}

void QRScanner::DecoderThread() {
    try {
        DebugLog("Decoder thread");
        wantImage = true;
        ewh->Wait();
        while (running) {
            if (!wantImage) {
                DecodeHandedFrame();
                if (!running) break;
                wantImage = true;
            }
            std::this_thread::sleep_for(kRestBetweenFrames);
            ewh->Wait();
        }
        wantImage = false;
        image.reset();
        DebugLog("Decoder thread exit");
    } catch (const std::exception& error) {
        DebugLogError(std::string("the decoder thread stopped: ") + error.what());
        running = false;
    }
    --liveDecoders_;
    alive_ = false;
    ended_.Set();
}

void QRScanner::DecodeHandedFrame() {
    // The source takes its own copy of the pixels; the frame goes back at once.
    const CameraLuminanceSource source = [this] {
        std::shared_ptr<const CameraFrame> frame = std::move(image);
        image.reset();
        return frame ? CameraLuminanceSource(frame->Width, frame->Height, frame->Grey)
                     : CameraLuminanceSource(0, 0, {});
    }();
    if (source.Width() <= 0 || source.Height() <= 0) return DebugLog("Luminance is still null");
    std::optional<std::string> text = barcodeReader->Decode(source);
    ++decoded_;
    // A text not yet raised is never written over while the main thread may be reading it; the newer one is dropped.
    if (text && !hasQrCode) {
        qrCode = std::move(*text);
        hasQrCode = true;
    }
}

void QRScanner::OnFrame() {
    // A still picture is one camera frame, which may have been tracked before the decoder first asked.
    HandOverFrame();
    RaiseResult();
}

void QRScanner::RaiseResult() {
    if (!hasQrCode) return;
    const std::string text = qrCode;
    const std::shared_ptr<const Subscribers> subscribers = ScanResult.load();
    for (const Subscriber& subscriber : *subscribers) {
        if (subscriber.owner) subscriber.handler(text);
    }
    hasQrCode = false;
}

}  // namespace hoplark
