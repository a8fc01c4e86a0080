// The number lock's entered digits, copied out of two pictures: light digits from the entry
// row of the reference picture (_DarkInk 0) and dark digits from the keys (_DarkInk 1). Both
// come out as the same cream ink on a transparent ground, so the row reads as one code.
uniform float _DarkInk;

void main() {
    vec4 texel = texture(_MainTex, v_uv);
    float luminance = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    float lightInk = smoothstep(0.3, 0.75, luminance);
    float darkInk = 1.0 - smoothstep(0.25, 0.6, luminance);
    float ink = mix(lightInk, darkInk, _DarkInk);
    fragColor = vec4(vec3(0.945, 0.894, 0.769), ink * texel.a) * v_color;
}
