#!/usr/bin/env python3
"""Writes the level scenes data/scenes/MYgameplay.json and CityStuntMode.json.

The town (roads, buildings, trees, lamps) comes from data/scenes/Street.json;
this script adds colliders, the seven buses, the level content, the start
poses, the HUD with its bindings, the dialogs and the audio cues. Run it after
changing the street or the HUD, and commit what it writes.
"""
import copy
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "data", "scenes")

# The garage's seven buses: body colour, stripe colour and tuning changes.
BUSES = [
    ("#f2b632", "#b8322a", {}),
    ("#3b7dd8", "#f2f2f2", {"engineForce": 19500, "maxSpeed": 23}),
    ("#2fa36b", "#f4d35e", {"engineForce": 20500, "steeringAngle": 37}),
    ("#d9483b", "#2b2d42", {"engineForce": 22000, "maxSpeed": 25}),
    ("#f7f7f2", "#1d7874", {"engineForce": 23000, "brakeForce": 70000}),
    ("#7b4fbf", "#ffd166", {"engineForce": 24500, "maxSpeed": 27, "frictionSlip": 1.3}),
    ("#1f1f24", "#e63946", {"engineForce": 26000, "maxSpeed": 29, "frictionSlip": 1.35}),
]

WHITE = "#ffffff"
PANEL = "#1d2b3acc"
ACCENT = "#f2b632"


def comp(kind, **fields):
    out = {"type": kind}
    out.update(fields)
    return out


def rect(anchor, size, position=(0, 0), pivot=None, anchor_max=None):
    r = comp("UiRect", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor), size=list(size))
    if pivot:
        r["pivot"] = list(pivot)
    return r, list(position) + [0]


def ui(name, anchor, size, position=(0, 0), components=(), children=(), active=True, pivot=None, anchor_max=None):
    r, pos = rect(anchor, size, position, pivot, anchor_max)
    node = {"name": name, "position": pos, "components": [r] + list(components)}
    if children:
        node["children"] = list(children)
    if not active:
        node["active"] = False
    return node


def text(name, anchor, size, value, font=28, position=(0, 0), color=WHITE, align="MiddleCenter", **extra):
    return ui(name, anchor, size, position,
              [comp("Text", text=value, fontSize=font, color=color, alignment=align, **extra)])


def binding(target, component, call, arg=None):
    b = {"target": target, "component": component, "call": call}
    if arg is not None:
        b["arg"] = arg
    return b


def hold_button(name, anchor, size, position, label, color, press, release):
    """A control that acts while held: pointer down and up bindings."""
    return ui(name, anchor, size, position,
              [comp("Image", color=color),
               comp("PointerHandler", onPointerDown=press, onPointerUp=release)],
              [text("Label", (0.5, 0.5), size, label, font=30)])


def click_button(name, anchor, size, position, label, calls, color=ACCENT):
    return ui(name, anchor, size, position,
              [comp("Image", color=color), comp("Button", onClick=calls)],
              [text("Label", (0.5, 0.5), size, label, font=26, color="#1d2b3a")])


def panel(name, title, lines, buttons, active=False):
    children = [text("Title", (0.5, 0.5), (640, 70), title, font=44, position=(0, 120), color=ACCENT)]
    children += lines
    children += buttons
    return ui(name, (0.5, 0.5), (720, 400), components=[comp("Image", color=PANEL)], children=children,
              active=active)


def town(street):
    """The street scene's settings, sun, ground, buildings and props, with colliders."""
    keep = [o for o in street["objects"] if o["name"] in ("Settings", "Sun", "Ground", "Buildings", "Props")]
    keep = copy.deepcopy(keep)
    # Solid props: a box around a parked car, a post for trees and lamps.
    solid = {"prefabs/parked_car.json": comp("BoxCollider", center=[0, 0.8, 0], size=[1.8, 1.6, 4.3]),
             "prefabs/street_tree.json": comp("BoxCollider", center=[0, 2, 0], size=[0.5, 4, 0.5]),
             "prefabs/street_lamp.json": comp("BoxCollider", center=[0, 2.5, 0], size=[0.3, 5, 0.3])}
    for o in keep:
        if o["name"] == "Buildings":
            for b in o.get("children", []):
                b.setdefault("components", []).append(comp("BoxCollider"))
        if o["name"] == "Props":
            for p in o.get("children", []):
                if p.get("prefab") in solid:
                    p.setdefault("components", []).append(copy.deepcopy(solid[p["prefab"]]))
    keep.append({"name": "GroundCollider", "position": [0, -0.5, 0],
                 "components": [comp("BoxCollider", size=[700, 1, 700])]})
    return keep


def buses():
    cars = {"name": "Cars", "tag": "Cars", "components": [comp("BusInputRelay")], "children": []}
    for i, (body, stripe, tuning) in enumerate(BUSES):
        controller = comp("VehicleController", **tuning) if tuning else comp("VehicleController")
        cars["children"].append({
            "prefab": "prefabs/bus.json", "name": "Bus%d" % (i + 1), "active": False,
            "components": [controller, comp("VehicleStandardInput")],
            "children": [{"prefab": "prefabs/bus_visual.json", "name": "Visual",
                          "overrides": {"Body": {"components": [comp("MeshRenderer", color=body)]},
                                        "Stripe": {"components": [comp("MeshRenderer", color=stripe)]}}}],
        })
    return cars


def finish_line(z):
    """A finish gate over the road and the trigger volume that wins the level."""
    return {"name": "Finish", "position": [0, 0, z], "children": [
        {"name": "Trigger", "position": [0, 2, 0],
         "components": [comp("BoxCollider", isTrigger=True, size=[10, 4, 3]), comp("LevelFinishTrigger")]},
        {"name": "PostLeft", "position": [-5.6, 2.5, 0], "scale": [0.3, 5, 0.3],
         "components": [comp("MeshRenderer", color="#e9ecef")]},
        {"name": "PostRight", "position": [5.6, 2.5, 0], "scale": [0.3, 5, 0.3],
         "components": [comp("MeshRenderer", color="#e9ecef")]},
        {"name": "Banner", "position": [0, 5.2, 0], "scale": [11.5, 0.9, 0.2],
         "components": [comp("MeshRenderer", shader="Unlit", color="#2a9d8f")]},
    ]}


def cones(z_from, z_to, x):
    return [{"name": "Cone", "position": [x, 0.35, z], "scale": [0.5, 0.7, 0.5],
             "components": [comp("MeshRenderer", mesh="Cylinder", color="#ff7b00")]}
            for z in range(z_from, z_to, 20)]


# One short road course per level mode: start z, finish z, and the cones'
# x along the centre line. The bus keeps to x = 1.5, clear of the cars parked
# at x = 4.1.
COURSES = [(-120, 40, -0.4), (-60, 110, -0.4), (-130, 130, -0.4)]
LANE_X = 1.5


def level_content():
    modes = []
    for m, (start, finish, side) in enumerate(COURSES):
        level = {"name": "Level1", "active": False,
                 "children": [finish_line(finish)] + cones(start + 20, finish, side)}
        modes.append({"name": "Mode%d" % (m + 2), "active": False, "children": [level]})
    return {"name": "levels_", "children": modes}


def start_poses():
    modes = []
    for m, (start, _, _) in enumerate(COURSES):
        modes.append({"name": "Mode%d" % (m + 2),
                      "children": [{"name": "Level1", "position": [LANE_X, 0.6, start], "rotation": [0, 0, 0]}]})
    return {"name": "position_", "children": modes}


def audio_cues():
    return [
        {"name": "buttonclick", "components": [comp("AudioSource", clip="buttonclick")]},
        {"name": "GPSound", "components": [comp("AudioSource", clip="GPSound", loop=True, volume=0.45,
                                                 playOnActivate=True)]},
        {"name": "LevelCompleteSound", "components": [comp("AudioSource", clip="LevelCompleteSound")]},
        {"name": "LevelFailsound", "components": [comp("AudioSource", clip="LevelFailsound")]},
        {"name": "NitroSound", "components": [comp("AudioSource", clip="EngineHum", loop=True)]},
    ]


def hud(free_mode):
    cars = "/Cars"
    relay = "BusInputRelay"
    level = "/Level"
    steer = lambda v: [binding(cars, relay, "SetSteerInput", v)]
    race = lambda v: [binding(cars, relay, "SetRaceInput", v)]
    buttons = [
        hold_button("LeftButton", (0, 0), (150, 150), (110, 110), "<", "#1d2b3aaa", steer(-1.0), steer(0.0)),
        hold_button("RightButton", (0, 0), (150, 150), (290, 110), ">", "#1d2b3aaa", steer(1.0), steer(0.0)),
        ui("SteeringWheel", (0, 0), (240, 240), (170, 150),
           [comp("Image", color="#2b2d42dd", fill="Radial360", fillAmount=1.0),
            comp("SteeringWheel", UI_Element="/HUD/SteeringWheel", InputController=cars,
                 maximumSteeringAngle=200, wheelReleasedSpeed=300)],
           [ui("Spoke", (0.5, 0.5), (40, 200), components=[comp("Image", color="#f2b632", raycastTarget=False)]),
            ui("Rim", (0.5, 0.5), (200, 40), components=[comp("Image", color="#8d99ae", raycastTarget=False)])]),
        hold_button("Accelerator", (1, 0), (130, 200), (-110, 140), "GO", "#2a9d8fcc", race(1.0), race(0.0)),
        hold_button("Brake", (1, 0), (130, 150), (-260, 115), "STOP", "#e63946cc", race(-1.0), race(0.0)),
        click_button("PauseButton", (1, 1), (90, 90), (-70, -70), "II", [binding(level, "GameplayScript",
                                                                                  "pausebuttonclicked")]),
        hold_button("nitrobutton", (1, 0), (110, 110), (-110, 330), "N2O", "#f77f00cc",
                    [binding(level, "GameplayScript", "NitroButtonClickedDown")],
                    [binding(level, "GameplayScript", "NitroButtonClickedUp")]),
        click_button("resetbutton", (0, 1), (150, 60), (110, -150), "RESET",
                     [binding(cars, relay, "ResetCar")], color="#ffffffcc"),
    ]
    for b in buttons:
        if b["name"] != "PauseButton":
            b["active"] = False
    objective_text = ("Drive around the city. Every minute the free-ride timer comes round again."
                      if free_mode else "Drive the bus to the finish gate before the time runs out!")
    briefing = "ObjectiveFreeMode" if free_mode else "ObjectiveDialogScript"
    children = [
        text("TimeText", (0.5, 1), (300, 60), "0 : 00", font=40, position=(0, -45)),
        ui("Meter", (0.5, 1), (260, 34), (0, -95), [comp("Image", color="#00000055")],
           [text("Label", (0.5, 0.5), (260, 34), "GET READY", font=22)]),
    ] + buttons + [
        panel("ObjectiveDialog", "Objective",
              [text("Body", (0.5, 0.5), (620, 120), objective_text, font=26, wrap=True)],
              [click_button("Ok", (0.5, 0.5), (200, 70), (0, -120), "OK",
                            [binding("/Briefing", briefing, "OkButtonClicked")])]),
        panel("GameComplete", "Level Complete!",
              [text("RewardText", (0.5, 0.5), (600, 60), "Reward: 0", font=34, position=(0, 20))],
              [click_button("Restart", (0.5, 0.5), (220, 70), (0, -120), "PLAY AGAIN",
                            [binding(level, "GameplayScript", "RestartButtonClicked_freemode" if free_mode
                                     else "RestartButtonClicked")])]),
        panel("GameFail", "Level Failed",
              [text("Why", (0.5, 0.5), (600, 60), "The time ran out.", font=30, position=(0, 20))],
              [click_button("Restart", (0.5, 0.5), (220, 70), (0, -120), "TRY AGAIN",
                            [binding(level, "GameplayScript", "RestartButtonClicked_freemode" if free_mode
                                     else "RestartButtonClicked")])]),
        panel("RateUs", "Enjoying Busline?",
              [text("Ask", (0.5, 0.5), (600, 60), "Rate us in the store!", font=30, position=(0, 20))],
              [click_button("Rate", (0.5, 0.5), (220, 70), (0, -120), "RATE",
                            [binding("/LevelContent", "my_level_handler", "yes_open_link",
                                     "market://details?id=com.example.busline")])]),
        panel("PausePanel", "Paused", [text("Hint", (0.5, 0.5), (600, 60), "Press Esc to carry on.", font=28)],
              []),
        ui("Loading", (0.5, 0.5), (1280, 720), components=[comp("Image", color="#101820ee")], active=False,
           children=[text("Label", (0.5, 0.5), (600, 60), "Loading...", font=36, position=(0, 40)),
                     ui("bar", (0.5, 0.5), (600, 24), (0, -20),
                        [comp("Image", color=ACCENT, fill="Horizontal", fillOrigin="Left", fillAmount=0.0)])]),
    ]
    if free_mode:
        children.append(panel("AdPanel", "Free Ride", [
            text("adpaneltext", (0.5, 0.5), (620, 60), " ", font=32, position=(0, 20))],
            [click_button("Continue", (0.5, 0.5), (220, 70), (0, -120), "CONTINUE",
                          [binding(level, "GameplayScript", "resumefreemode"),
                           binding("/HUD/AdPanel", "ObjectSwitch", "Hide")])]))
        children[-1]["components"].append(comp("ObjectSwitch"))
    return {"name": "HUD", "components": [comp("Canvas")], "children": children}


def level_scene(name, free_mode, level_time):
    street = json.load(open(os.path.join(SCENES, "Street.json")))
    objects = town(street)
    objects += audio_cues()
    objects.append(buses())
    objects.append({"name": "MainCamera", "position": [0, 6, -140],
                    "components": [comp("Camera", main=True, fieldOfView=60, farClip=600),
                                   comp("FollowCamera", distance=13, height=5.5)]})
    objects.append(hud(free_mode))
    game_buttons = ["/HUD/LeftButton", "/HUD/RightButton", "/HUD/SteeringWheel", "/HUD/Accelerator",
                    "/HUD/Brake", "/HUD/PauseButton", "/HUD/nitrobutton", "/HUD/resetbutton"]
    objects.append({"name": "Level", "components": [comp(
        "GameplayScript", GameButtons=game_buttons, TimeText="/HUD/TimeText", LevelTime=level_time,
        GameCompleteDialog="/HUD/GameComplete", rate_us="/HUD/RateUs", bar="/HUD/Loading/bar",
        GameFailDialog="/HUD/GameFail", RewardText="/HUD/GameComplete/RewardText",
        completeText="/HUD/Meter", pausedialouge="/HUD/PausePanel", nitrobutton="/HUD/nitrobutton",
        resetbutton="/HUD/resetbutton", nitrobuttonsound="/NitroSound")]})
    if free_mode:
        objects.append({"name": "FreeModeTiming", "components": [comp(
            "Forfreemodetiming", adpanel="/HUD/AdPanel", adpaneltext="/HUD/AdPanel/adpaneltext")]})
        objects.append({"name": "Vehicles", "components": [comp("VehicleManager")]})
        objects.append({"name": "LevelContent", "components": [comp("back_enable", pause_panel="/HUD/PausePanel")]})
    else:
        objects.append(level_content())
        objects.append(start_poses())
        objects.append({"name": "Vehicles", "components": [comp("VehicleManager", position_="/position_")]})
        objects.append({"name": "LevelContent", "components": [comp(
            "my_level_handler", levels_="/levels_", pause_panel="/HUD/PausePanel")]})
    objects.append({"name": "Briefing", "components": [comp(
        "ObjectiveFreeMode" if free_mode else "ObjectiveDialogScript", ObjectiveDialog="/HUD/ObjectiveDialog")]})
    return {"name": name, "objects": objects}


def main():
    for name, free, time in (("MYgameplay", False, 90), ("CityStuntMode", True, 60)):
        path = os.path.join(SCENES, name + ".json")
        with open(path, "w") as f:
            json.dump(level_scene(name, free, time), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
