// Every quad already fills its viewport, so the vertices pass straight through.
struct Vertex {
    float4 position : POSITION;
    float2 place : TEXCOORD0;
};

Vertex main(float3 position : POSITION, float2 place : TEXCOORD0) {
    Vertex result;
    result.position = float4(position, 1);
    result.place = place;
    return result;
}
