/*
 * Implements the quaternion and 4x4 matrix arithmetic for rotations, transforms and projections.
 * Matrices are indexed m[row][column] and multiply column vectors, with translation in the fourth
 * column, so in a product a * b, of matrices or quaternions, b acts first. Turning a vector or
 * building a matrix from a quaternion assumes unit length, which is why many functions normalise
 * their input or result. Directions without length fall back to the identity rotation.
 */
#include "engine/core/Math.h"

namespace engine {

// A quaternion stores half the angle: 90 degrees about n gives n * 0.7071 with w = 0.7071.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.f) return identity();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // z first, then x, then y.
  Quaternion qx = AngleAxis(ex, Vector3::right());
  Quaternion qy = AngleAxis(ey, Vector3::up());
  Quaternion qz = AngleAxis(ez, Vector3::forward());
  // eulerAngles() takes apart exactly this order, so the two have to change together.
  return qy * qx * qz;
}

// Nothing is normalised here: the result's length is the product of both lengths, so unit inputs
// give a unit result up to rounding.
Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v + 2w(u x v) + 2u x (u x v)
  Vector3 u(q.x, q.y, q.z);
  // t is the doubled cross product that both remaining terms share. The shortcut holds only for a
  // unit q.
  Vector3 t = Vector3::Cross(u, v) * 2.f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// q and -q are the same rotation, hence the absolute value. For unit quaternions the tolerance
// treats rotations less than about 0.16 degrees apart as equal.
bool operator==(Quaternion a, Quaternion b) {
  return std::fabs(Quaternion::Dot(a, b)) > 1.f - 1e-6f;
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float m = std::sqrt(Dot(q, q));
  if (m < 1e-12f) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// Gives 0 to 180 degrees, by the shorter way round. Nearly equal rotations return exactly 0, which
// RotateTowards() tests for.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  if (d > 1.f - 1e-6f) return 0.f;
  return std::acos(std::min(d, 1.f)) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = a.normalized();
  b = b.normalized();
  float cosT = Dot(a, b);
  // A negative dot product means b lies on the far side; its negation is the same rotation and
  // gives the shorter arc.
  if (cosT < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosT = -cosT;
  }
  float k0, k1;
  // Close to parallel, sin(theta) nears zero and the division below would lose precision, so plain
  // linear weights are used.
  if (cosT > 0.9995f) {
    k0 = 1.f - t;
    k1 = t;
  } else {
    // For rotations 90 degrees apart theta is 45 degrees, and t = 0.5 gives both weights 0.3827 /
    // 0.7071 = 0.541. A t outside 0 to 1 carries on past the ends.
    float theta = std::acos(cosT);
    float s = std::sin(theta);
    k0 = std::sin((1.f - t) * theta) / s;
    k1 = std::sin(t * theta) / s;
  }
  return Normalize(
      {a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1});
}

// Blends the components in a straight line and rescales, so it needs no trigonometry, but the
// turning speed is not even over t as it is in SlerpUnclamped().
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize(
      {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also avoids dividing by zero below.
  if (angle == 0.f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap at 1 prevents overshooting. A
  // negative maxDegrees turns away from the target.
  return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

namespace {
// Rotation from an orthonormal basis given as columns.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // Each branch first finds one component that is large enough, with s four times its value, and
  // divides by s for the others, which keeps the divisor away from zero. The identity basis has tr
  // = 3, so s = 4 and q = (0, 0, 0, 1). A half turn has tr = -1 and takes one of the later
  // branches.
  if (tr > 0.f) {
    float s = std::sqrt(tr + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking along `up`: any right-angled right vector will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  // Recomputed from f and r, so the basis is orthonormal even when the given up is not at right
  // angles to forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.f || b.sqrMagnitude() == 0.f) return identity();
  float d = Vector3::Dot(a, b);
  if (d > 1.f - 1e-6f) return identity();
  // Opposite directions: the cross product vanishes and 1 + d is zero, so the general formula has
  // no axis. Any axis at right angles to a serves for the half turn; the second choice covers a
  // lying along right().
  if (d < -1.f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // c has length sin(angle) and w is 1 + cos(angle), which is the half-angle quaternion times 2
  // cos(angle / 2); Normalize() removes that factor. At 90 degrees both are 1 and become 0.7071.
  return Normalize({c.x, c.y, c.z, 1.f + d});
}

Vector3 Quaternion::eulerAngles() const {
  Matrix4x4 m = Matrix4x4::Rotate(normalized());
  // In the matrix of y * x * z this cell is -sin(x). Clamped because rounding can push it just
  // past 1, where asin gives NaN.
  float sx = -m.m[1][2];
  sx = Mathf::Clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Beyond roughly 89.2 degrees of pitch, cos(x) is close to zero and the y and z turns share an
  // axis. The other branch then sets z to 0 and puts the whole turn into y.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m.m[0][2], m.m[2][2]);
    z = std::atan2(m.m[1][0], m.m[1][1]);
  } else {
    y = std::atan2(-m.m[2][0], m.m[0][0]);
    z = 0.f;
  }
  // Maps to 0 up to 360, so -30 becomes 330. The last test turns a tiny negative rounding error
  // into 0 instead of 359.9999.
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

// Only the fourth column is written. The builders here leave the other cells as
// default-constructed, so they need that default to be the identity.
Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

// Expects a unit quaternion; any other length would mix scale into the result.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4x4 r;
  r.m[0][0] = 1 - 2 * (y * y + z * z);
  r.m[0][1] = 2 * (x * y - z * w);
  r.m[0][2] = 2 * (x * z + y * w);
  r.m[1][0] = 2 * (x * y + z * w);
  r.m[1][1] = 1 - 2 * (x * x + z * z);
  r.m[1][2] = 2 * (y * z - x * w);
  r.m[2][0] = 2 * (x * z - y * w);
  r.m[2][1] = 2 * (y * z + x * w);
  r.m[2][2] = 1 - 2 * (x * x + y * y);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  for (int i = 0; i < 3; ++i) {
    // Scaling the columns equals Rotate(q) * Scale(s) without a full product, so a point is scaled
    // first, then rotated, then moved.
    r.m[i][0] *= s.x;
    r.m[i][1] *= s.y;
    r.m[i][2] *= s.z;
  }
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
  Matrix4x4 r;
  float f = 1.f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
  float range = zNear - zFar;
  r.m[0][0] = aspect != 0.f ? f / aspect : f;
  r.m[1][1] = f;
  // Looks down -z and maps near to -1 and far to 1 after the division by w = -z. With near 1 and
  // far 3 the row is -2, -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
  r.m[2][2] = range != 0.f ? (zFar + zNear) / range : -1.f;
  r.m[2][3] = range != 0.f ? 2.f * zFar * zNear / range : 0.f;
  r.m[3][2] = -1.f;
  r.m[3][3] = 0.f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r_, float b, float t, float n, float f) {
  Matrix4x4 r;
  // An empty range on any axis would divide by zero, so the untouched default matrix is returned.
  if (r_ == l || t == b || f == n) return r;
  // Each axis is scaled to a width of 2 and then centred: for 0 to 800 the scale is 0.0025 and the
  // offset -1, so x = 400 lands on 0.
  r.m[0][0] = 2.f / (r_ - l);
  r.m[1][1] = 2.f / (t - b);
  r.m[2][2] = -2.f / (f - n);
  r.m[0][3] = -(r_ + l) / (r_ - l);
  r.m[1][3] = -(t + b) / (t - b);
  r.m[2][3] = -(f + n) / (f - n);
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0.f;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  float in[4] = {v.x, v.y, v.z, v.w};
  float out[4];
  for (int i = 0; i < 4; ++i)
    out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2] + m[i][3] * in[3];
  return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p, 1.f);
  // Divides by w, as a projection needs. With w = 0 there is no finite point, so x, y and z are
  // returned undivided.
  if (r.w != 0.f && r.w != 1.f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return r.xyz();
}

// Ignores the fourth row, so it agrees with MultiplyPoint() only for matrices whose last row is 0,
// 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as suits directions and offsets.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
  return r;
}

// Compares exactly, so a matrix times its inverse can fail this through rounding alone.
bool Matrix4x4::isIdentity() const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != (i == j ? 1.f : 0.f)) return false;
  return true;
}

namespace {
// Inverse by cofactors (in double for accuracy); returns the determinant.
double Invert(const float a[16], double inv[16]) {
  // inv receives the cofactors already transposed but not yet divided by the determinant; the
  // caller does that. The input is read as 16 consecutive floats, row after row.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first row, reusing the four cofactors that belong to it.
  return static_cast<double>(a[0]) * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
}  // namespace

float Matrix4x4::determinant() const {
  double inv[16];
  return static_cast<float>(Invert(&m[0][0], inv));
}

Matrix4x4 Matrix4x4::inverse() const {
  double inv[16];
  double det = Invert(&m[0][0], inv);
  Matrix4x4 r;
  // Treated as singular, and the default matrix is returned. A uniform scale of 1e-5 (determinant
  // 1e-15) is still inverted, while 1e-7 (1e-21) is not.
  if (std::fabs(det) < 1e-20) return r;
  double k = 1.0 / det;
  float* o = &r.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = static_cast<float>(inv[i] * k);
  return r;
}

}  // namespace engine
