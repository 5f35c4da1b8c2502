#!/usr/bin/env python3
"""Writes data/scenes/UiDemo.json: the street with the widget showcase over it."""
import json
import os

import make_level_scenes as L

def main():
    street = json.load(open(os.path.join(L.SCENES, "Street.json")))
    objects = [o for o in street["objects"] if o["name"] not in ("Bus", "MainCamera")]
    objects.append({"name": "MainCamera", "position": [0, 7, -60], "rotation": [12, 0, 0],
                    "components": [L.comp("Camera", main=True, fieldOfView=60, farClip=600)]})
    objects.append({"name": "buttonclick", "components": [L.comp("AudioSource", clip="buttonclick")]})
    panel = L.ui("Panel", (0, 1), (420, 300), (240, -190), [L.comp("Image", color=L.PANEL)], [
        L.text("Title", (0.5, 1), (400, 50), "Busline UI", font=34, position=(0, -40), color=L.ACCENT),
        L.click_button("Button", (0.5, 0.5), (260, 64), (0, 10), "PRESS ME",
                       [L.binding("/Showcase", "UiShowcase", "ButtonClicked")]),
        L.text("ClickText", (0.5, 0), (400, 50), "Not clicked yet", font=26, position=(0, 60)),
    ])
    gauge = L.ui("Gauge", (1, 1), (200, 200), (-150, -150),
                 [L.comp("Image", color="#2a9d8f", fill="Radial360", fillOrigin="Top", fillAmount=0.3)])
    slider = L.ui("Slider", (1, 1), (260, 40), (-150, -290), [L.comp("Image", color="#00000088")], [
        L.ui("Fill", (0, 0), (0, 0), anchor_max=(0.3, 1), pivot=(0, 0.5),
             components=[L.comp("Image", color=L.ACCENT, raycastTarget=False)]),
        L.ui("Handle", (0.3, 0.5), (30, 50), components=[L.comp("Image", color=L.WHITE, raycastTarget=False)]),
    ])
    slider["components"].append(L.comp("Slider", value=0.3, fillRect="/Canvas/Slider/Fill",
                                       handleRect="/Canvas/Slider/Handle"))
    pulse = L.ui("Pulse", (0.5, 1), (220, 80), (0, -70), [L.comp("Image", color="#e76f51"),
                                                         L.comp("Animator", controller="emoji_pulse")],
                 [L.text("Label", (0.5, 0.5), (220, 80), "PULSE", font=30)])
    joystick = L.ui("Joystick", (0, 0), (220, 220), (160, 160), [L.comp("Image", color="#ffffff44")],
                    [L.ui("Handle", (0.5, 0.5), (90, 90), components=[L.comp("Image", color="#ffffffcc",
                                                                                raycastTarget=False)])])
    joystick["components"].append(L.comp("Joystick", handle="/Canvas/Joystick/Handle"))
    marker = L.ui("Marker", (0.5, 0.5), (40, 40), components=[L.comp("Image", color="#e63946")])
    objects.append({"name": "Canvas", "components": [L.comp("Canvas")],
                    "children": [panel, gauge, slider, pulse, joystick, marker]})
    objects.append({"name": "Showcase", "components": [L.comp(
        "UiShowcase", clickText="/Canvas/Panel/ClickText", gauge="/Canvas/Gauge", slider="/Canvas/Slider",
        joystick="/Canvas/Joystick", marker="/Canvas/Marker")]})
    path = os.path.join(L.SCENES, "UiDemo.json")
    with open(path, "w") as f:
        json.dump({"name": "UiDemo", "objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, L.ROOT))

if __name__ == "__main__":
    main()
