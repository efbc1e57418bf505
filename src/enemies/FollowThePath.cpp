#include "enemies/FollowThePath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "enemies/Enemy.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"

namespace starsail {

using engine::Vector3;

namespace {
// Two anchors closer than this (squared) are the same point: the path is closed.
constexpr float kSamePointSqr = 1e-10f;
// How far ahead along the path the facing looks.
constexpr float kLookAhead = 0.01f;

float SqrDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void FollowThePath::CreatePoints(std::span<const Vector3> p, std::vector<Vector3>& q) {
    const size_t n = p.size();
    q.resize(n + 2);
    if (n < 2) {
        // Too few anchors for a curve: stand on the one there is.
        const Vector3 only = n == 1 ? p[0] : Vector3{};
        std::fill(q.begin(), q.end(), only);
        q.resize(4, only);
        return;
    }
    std::copy(p.begin(), p.end(), q.begin() + 1);
    q[0] = q[1] + (q[1] - q[2]);
    q[n + 1] = q[n] + (q[n] - q[n - 1]);
    if (SqrDistance(q[1], q[n]) < kSamePointSqr) {
        q[0] = q[n - 1];
        q[n + 1] = q[2];
    }
}

std::vector<Vector3> FollowThePath::CreatePoints(std::span<const Vector3> p) {
    std::vector<Vector3> q;
    CreatePoints(p, q);
    return q;
}

Vector3 FollowThePath::Interpolate(std::span<const Vector3> q, float t) {
    const int m = static_cast<int>(q.size());
    if (m < 4) return m > 0 ? q[0] : Vector3{};
    const int sections = m - 3;
    const float x = t * static_cast<float>(sections);
    // A negative progress has no section before the first: the first one's cubic runs on
    // backwards, as the last one's runs on past the end.
    const int i = std::max(std::min(static_cast<int>(std::floor(x)), m - 4), 0);
    const float u = x - static_cast<float>(i);
    const Vector3 a = q[i], b = q[i + 1], c = q[i + 2], d = q[i + 3];
    const float u2 = u * u, u3 = u2 * u;
    return ((a * -1 + b * 3 - c * 3 + d) * u3 + (a * 2 - b * 5 + c * 4 - d) * u2 +
            (a * -1 + c) * u + b * 2) *
           0.5f;
}

void FollowThePath::SetPath() {
    currentPathPercent = 0;
    speed = ClsData::RoadCurr.Speed_;
    pathPositions.clear();
    for (auto* anchor : path)
        if (anchor) pathPositions.push_back(anchor->transform().position());
    Place(0);
    if (!rotationByPath) transform().SetEulerZ(0);
    movingIsActive = true;
}

void FollowThePath::Place(float t) {
    // No anchors, no path: the object stays where it was put.
    if (pathPositions.empty()) {
        points_.clear();
        return;
    }
    CreatePoints(pathPositions, points_);
    transform().SetPosition(Interpolate(points_, t));
}

void FollowThePath::Update() {
    if (movingIsActive) {
        // The speed as a float prints ("10", "1.35"), built on the stack: this runs every frame.
        static constexpr std::string_view kPrefix = "FollowThePath::speed=";
        char line[64];
        const std::string digits = ClsComFun::GeneralText(speed, 7);
        const size_t n = std::min(digits.size(), sizeof line - kPrefix.size());
        std::memcpy(line, kPrefix.data(), kPrefix.size());
        std::memcpy(line + kPrefix.size(), digits.data(), n);
        engine::Debug::Log(std::string_view(line, kPrefix.size() + n));
        currentPathPercent += speed / 100 * time().deltaTime;
        Place(currentPathPercent);
        if (rotationByPath && !points_.empty()) {
            const Vector3 here = transform().position();
            const Vector3 ahead = Interpolate(points_, currentPathPercent + kLookAhead);
            const Vector3 d = ahead - here;
            if (d.x != 0 || d.y != 0)
                transform().SetEulerZ(std::atan2(d.y, d.x) * engine::kRad2Deg + 90);
        }
    }
    if (!ClsData::G_IsPlay) Destruction();
}

void FollowThePath::Destruction() {
    auto* e = gameObject().GetComponent<Enemy>();
    if (e && e->isPooled)
        gameObject().SetActive(false);
    else
        scene().Destroy(&gameObject());
}

}  // namespace starsail
