// The one test that decides whether a blade is drawn, shared by the culling kernel and the vertex stage of the
// fallback, so that both keep exactly the same blades.
uniform vec4 _GrassFrustumPlane0;
uniform vec4 _GrassFrustumPlane1;
uniform vec4 _GrassFrustumPlane2;
uniform vec4 _GrassFrustumPlane3;
uniform vec4 _GrassFrustumPlane4;
uniform vec4 _GrassFrustumPlane5;
uniform vec4 _GrassCameraPos;
uniform float _GrassMaxDist;
uniform float _GrassCullRadius;

bool GrassInside(vec4 plane, vec3 centre, float radius) {
    return dot(plane.xyz, centre) + plane.w >= -radius;
}

/// The blade's bounding sphere sits half its height above its foot.
bool GrassKeeps(vec3 foot, float scale) {
    vec3 centre = foot + vec3(0.0, _GrassCullRadius * scale, 0.0);
    float radius = _GrassCullRadius * max(scale, 1.0);
    if (distance(foot, _GrassCameraPos.xyz) > _GrassMaxDist) return false;
    return GrassInside(_GrassFrustumPlane0, centre, radius) && GrassInside(_GrassFrustumPlane1, centre, radius) &&
           GrassInside(_GrassFrustumPlane2, centre, radius) && GrassInside(_GrassFrustumPlane3, centre, radius) &&
           GrassInside(_GrassFrustumPlane4, centre, radius) && GrassInside(_GrassFrustumPlane5, centre, radius);
}
