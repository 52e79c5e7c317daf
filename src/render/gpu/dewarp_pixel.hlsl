// Finds the ray through one pixel of a view, and the point of the fisheye frame that saw that ray.
//
// The lens looks along -y. The frame's x axis follows +x; its y axis, downwards, follows -z.

#define CEILING_MOUNT 1
#define WALL_MOUNT 2
#define GROUND_MOUNT 3

#define HALF_TEXEL (0.5 / 4096)

sampler video;
float3 fisheye;       // the lens circle's centre and radius, in texture units
float4 image;         // the part of the texture that holds the frame: left, top, right, bottom
int mount;
bool panorama;
float3 rect[4];       // perspective view: the rays at its top left, top right, bottom left, bottom right
float2 panorama_fov;  // panorama: degrees across and down
float3 ptz;           // panorama: pan and tilt in degrees

// The lens axis, tipped by `pitch` and then swung about itself by `yaw`.
float3 RingRay(float yaw, float pitch) {
    float side = sin(radians(pitch));
    return float3(side * cos(radians(yaw)), -cos(radians(pitch)), -side * sin(radians(yaw)));
}

// The lens axis, lowered by `pitch` and then turned to the right by `yaw`.
float3 WallRay(float yaw, float pitch) {
    float ahead = cos(radians(pitch));
    return float3(ahead * sin(radians(yaw)), -ahead * cos(radians(yaw)), -sin(radians(pitch)));
}

float3 PanoramaRay(float2 place) {
    float3 ray;
    if (mount == WALL_MOUNT) {
        float2 angles = (place - 0.5) * panorama_fov;
        ray = WallRay(angles.x, clamp(angles.y + ptz.y, -100, 100));
    } else if (mount == GROUND_MOUNT) {
        ray = RingRay(-place.x * panorama_fov.x - ptz.x, (1 - place.y) * panorama_fov.y - 90);
    } else {
        ray = RingRay(place.x * panorama_fov.x + ptz.x, place.y * panorama_fov.y - 90);
    }
    return ray;
}

float3 PerspectiveRay(float2 place) {
    return lerp(lerp(rect[0], rect[2], place.y), lerp(rect[1], rect[3], place.y), place.x);
}

// An equidistant lens: the distance from the centre grows evenly with the angle off the axis, and
// reaches the radius at 90 degrees.
float2 Project(float3 ray) {
    float theta = degrees(acos(clamp(-ray.y / length(ray), -1, 1)));
    float2 direction = float2(ray.x, -ray.z);
    // On the axis itself there is no direction, and no distance to go either.
    return fisheye.xy + direction / max(length(direction), 1e-12) * (fisheye.z * theta / 90);
}

float4 main(float2 place : TEXCOORD0) : COLOR {
    float3 ray;
    if (panorama) {
        ray = PanoramaRay(place);
    } else {
        ray = PerspectiveRay(place);
    }
    float2 p = Project(ray);
    bool outside = p.x < image.x || p.y < image.y || p.x > image.z || p.y > image.w;
    // Past the middle of the frame's last pixels the filter would mix in what another camera left there.
    float4 colour = tex2D(video, min(p, image.zw - HALF_TEXEL));
    return outside ? float4(0, 0, 0, 1) : colour;
}
