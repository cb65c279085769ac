"""The race's pictures (assets/art/race_*.svg), drawn in the game's style: soft colours, a dark ink outline with
round joins, a white highlight. Sizes are in pixels at 100 pixels per world unit (the sprites' scale), so a
picture of 240x130 covers 2.4 x 1.3 units around its object."""
import os

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
INK = "#3B3561"
LINE = f'stroke="{INK}" stroke-linejoin="round" stroke-linecap="round"'
SHINE = 'fill="#FFFFFF" opacity="0.45"'
# The hippo's skin, as on the home screen.
SKIN, SKIN_LIGHT, CHEEK = "#B7A4F4", "#DCD0FF", "#FF9EC7"
# name, body colour, light shade: the bikes by their stored index.
BIKES = [("Red Rocket", "#E8505B", "#FF9AA2"), ("Blue Bolt", "#4C8DF0", "#A9C8FF")]


def svg(name, width, height, body):
    with open(os.path.join(ART, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def bike_frame(index):
    """The bike without its wheels and rider, 240x130: the wheels' hubs sit at (40, 105) and (200, 105)."""
    _, colour, light = BIKES[index]
    if index == 0:
        # A dirt bike: a long pointed tank, a high mudguard and a number plate.
        shape = (f'  <path d="M40,105 L100,78" stroke-width="12" {LINE} fill="none"/>\n'
                 f'  <path d="M184,30 L200,105" stroke-width="10" {LINE} fill="none"/>\n'
                 f'  <path d="M62,64 L178,46 L192,62 L150,86 L86,88 Z" fill="{colour}" stroke-width="7" {LINE}/>\n'
                 f'  <path d="M70,58 Q98,44 128,52 L126,62 L72,68 Z" fill="{INK}" stroke-width="5" {LINE}/>\n'
                 f'  <path d="M176,62 Q206,56 222,84" fill="none" stroke="{colour}" stroke-width="10" '
                 'stroke-linecap="round"/>\n'
                 f'  <rect x="150" y="58" width="30" height="24" rx="6" fill="#FFFFFF" stroke-width="5" {LINE}/>\n'
                 f'  <path d="M162,64 L166,62 L166,78" fill="none" stroke-width="4" {LINE}/>\n'
                 f'  <ellipse cx="120" cy="60" rx="26" ry="6" {SHINE}/>\n')
    else:
        # A round moped: a curved body, a windscreen and a big headlamp.
        shape = (f'  <path d="M40,105 L92,84" stroke-width="12" {LINE} fill="none"/>\n'
                 f'  <path d="M176,36 L200,105" stroke-width="10" {LINE} fill="none"/>\n'
                 f'  <path d="M58,78 Q60,48 108,56 L150,60 Q170,40 190,56 Q196,84 160,92 L86,96 Q58,96 58,78 Z" '
                 f'fill="{colour}" stroke-width="7" {LINE}/>\n'
                 f'  <path d="M166,44 Q172,14 190,10 L196,14 Q184,30 184,50 Z" fill="{light}" opacity="0.9" '
                 f'stroke-width="5" {LINE}/>\n'
                 f'  <circle cx="196" cy="62" r="13" fill="#FFE66D" stroke-width="5" {LINE}/>\n'
                 f'  <path d="M112,72 L118,62 L122,74 L130,66" fill="none" stroke="#FFFFFF" stroke-width="5" '
                 'stroke-linecap="round"/>\n'
                 f'  <ellipse cx="100" cy="66" rx="22" ry="6" {SHINE}/>\n')
    body = (f'  <path d="M66,92 L118,92" stroke="#9DB5DA" stroke-width="10" stroke-linecap="round"/>\n'
            f'  <path d="M30,92 L66,92" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>\n'
            + shape +
            f'  <path d="M176,28 L198,20" stroke-width="8" {LINE} fill="none"/>\n'
            f'  <circle cx="120" cy="98" r="7" fill="#9DB5DA" stroke-width="4" {LINE}/>\n')
    svg(f"race_bike_frame_{index}", 240, 130, body)


def rider(index):
    """The hippo on the bike, 120x140, in a helmet of the bike's colour: the head's centre at (75, 30), the hands
    on the handlebar at (110, 102), the foot on the peg at (75, 135)."""
    _, colour, light = BIKES[index]
    body = (f'  <path d="M48,92 L86,108 L78,132" fill="none" stroke="{INK}" stroke-width="20" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <path d="M48,92 L86,108 L78,132" fill="none" stroke="{colour}" stroke-width="11" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <ellipse cx="55" cy="72" rx="24" ry="30" fill="{SKIN}" stroke-width="7" {LINE}/>\n'
            f'  <ellipse cx="58" cy="78" rx="14" ry="18" fill="{SKIN_LIGHT}"/>\n'
            f'  <path d="M62,58 L106,100" fill="none" stroke="{INK}" stroke-width="17" stroke-linecap="round"/>\n'
            f'  <path d="M62,58 L106,100" fill="none" stroke="{SKIN}" stroke-width="9" stroke-linecap="round"/>\n'
            f'  <circle cx="108" cy="101" r="8" fill="{SKIN}" stroke-width="5" {LINE}/>\n'
            f'  <ellipse cx="98" cy="40" rx="19" ry="15" fill="{SKIN}" stroke-width="6" {LINE}/>\n'
            f'  <ellipse cx="104" cy="36" rx="3" ry="4" fill="{INK}"/>\n'
            f'  <ellipse cx="94" cy="37" rx="3" ry="4" fill="{INK}"/>\n'
            f'  <circle cx="75" cy="32" r="26" fill="{SKIN}" stroke-width="7" {LINE}/>\n'
            f'  <circle cx="70" cy="44" r="6" fill="{CHEEK}" opacity="0.8"/>\n'
            f'  <path d="M50,28 Q52,2 78,4 Q102,6 102,28 Z" fill="{colour}" stroke-width="6" {LINE}/>\n'
            f'  <path d="M60,16 Q70,8 82,10" fill="none" stroke="{light}" stroke-width="5" stroke-linecap="round"/>\n'
            f'  <ellipse cx="84" cy="30" rx="8" ry="9" fill="#FFFFFF" stroke-width="4" {LINE}/>\n'
            f'  <circle cx="86" cy="31" r="4" fill="{INK}"/>\n'
            f'  <circle cx="87" cy="29" r="1.5" fill="#FFFFFF"/>\n'
            f'  <path d="M88,50 Q96,56 104,50" fill="none" stroke-width="4" {LINE}/>\n')
    svg(f"race_rider_{index}", 120, 140, body)


def wheel():
    spokes = "".join(f'  <rect x="43" y="14" width="4" height="62" rx="2" fill="#9DB5DA" '
                     f'transform="rotate({a} 45 45)"/>\n' for a in (0, 45, 90, 135))
    svg("race_wheel", 90, 90,
        f'  <circle cx="45" cy="45" r="40" fill="#453F6B" stroke-width="5" {LINE}/>\n'
        '  <circle cx="45" cy="45" r="27" fill="#D9E2F2"/>\n' + spokes +
        f'  <circle cx="45" cy="45" r="10" fill="#F4F9FF" stroke-width="4" {LINE}/>\n'
        '  <path d="M18,30 Q26,16 40,12" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
        'opacity="0.45"/>\n')


def pieces():
    svg("race_coin", 60, 60,
        f'  <circle cx="30" cy="30" r="26" fill="#FFD23F" stroke="#C98A00" stroke-width="5"/>\n'
        '  <path d="M30,15 L34,25 L45,26 L37,33 L39,44 L30,38 L21,44 L23,33 L15,26 L26,25 Z" fill="#FFF2A8" '
        'stroke="#C98A00" stroke-width="2.5" stroke-linejoin="round"/>\n'
        f'  <ellipse cx="20" cy="16" rx="7" ry="4" {SHINE} transform="rotate(-35 20 16)"/>\n')
    for name, lamp in (("race_post_red", "#E8505B"), ("race_post_green", "#5CCB5F")):
        svg(name, 60, 180,
            f'  <rect x="24" y="40" width="12" height="136" rx="5" fill="#FFFFFF" stroke-width="5" {LINE}/>\n'
            '  <rect x="26" y="70" width="8" height="18" fill="#E8505B"/>\n'
            '  <rect x="26" y="118" width="8" height="18" fill="#E8505B"/>\n'
            f'  <rect x="6" y="4" width="48" height="56" rx="16" fill="{INK}"/>\n'
            f'  <circle cx="30" cy="32" r="17" fill="{lamp}" stroke="#FFFFFF" stroke-width="3"/>\n'
            f'  <ellipse cx="24" cy="25" rx="6" ry="4" {SHINE}/>\n')
    svg("race_spring", 100, 70,
        '  <rect x="5" y="56" width="90" height="12" rx="5" fill="#6B5B7B"/>\n'
        f'  <path d="M24,56 L76,48 L24,40 L76,32 L24,24" fill="none" stroke="#9DB5DA" stroke-width="8" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n'
        f'  <rect x="5" y="6" width="90" height="18" rx="8" fill="#FF9F1C" stroke-width="5" {LINE}/>\n'
        f'  <ellipse cx="30" cy="12" rx="14" ry="3" {SHINE}/>\n')
    svg("race_box", 70, 70,
        f'  <rect x="4" y="4" width="62" height="62" rx="8" fill="#F4A259" stroke="#8C5A2B" stroke-width="6"/>\n'
        '  <path d="M12,12 L58,58 M58,12 L12,58" stroke="#8C5A2B" stroke-width="5" stroke-linecap="round"/>\n'
        f'  <rect x="10" y="9" width="20" height="5" rx="2" {SHINE}/>\n')
    for k, colour in enumerate(("#C77DFF", "#FF9EC7", "#7ED6DF")):
        svg(f"race_balloon_{k}", 60, 90,
            f'  <path d="M30,64 Q24,76 32,90" fill="none" stroke-width="3" {LINE}/>\n'
            f'  <ellipse cx="30" cy="32" rx="25" ry="30" fill="{colour}" stroke-width="5" {LINE}/>\n'
            f'  <path d="M26,62 L34,62 L30,68 Z" fill="{colour}" stroke-width="3" {LINE}/>\n'
            f'  <ellipse cx="20" cy="20" rx="6" ry="9" {SHINE} transform="rotate(25 20 20)"/>\n')
    svg("race_spikes", 60, 110,
        f'  <path d="M2,106 L12,30 L22,106 L30,4 L38,106 L48,30 L58,106 Z" fill="#9AA5B8" stroke-width="5" '
        f'{LINE}/>\n  <path d="M0,106 L60,106" stroke="#E8505B" stroke-width="8" stroke-linecap="round"/>\n'
        f'  <path d="M28,20 L27,60" stroke="#FFFFFF" stroke-width="3" opacity="0.5"/>\n')
    # The finish flag stands mirrored until the bike arrives (its object's scale is -1 in x), so the pennant and
    # the cloth are drawn to the left of the pole and show to its right.
    svg("race_flag", 120, 200,
        f'  <rect x="54" y="0" width="12" height="200" rx="5" fill="#6B5B7B" stroke-width="4" {LINE}/>\n'
        f'  <path d="M54,14 L16,30 L54,46 Z" fill="#E8505B" stroke-width="4" {LINE}/>\n'
        '  <circle cx="60" cy="6" r="8" fill="#FFD23F" stroke="#C98A00" stroke-width="3"/>\n')
    squares = "".join(f'  <rect x="{4 + 16 * (i % 6)}" y="{4 + 16 * (i // 6)}" width="16" height="16" '
                      f'fill="{INK if (i + i // 6) % 2 == 0 else "#FFFFFF"}"/>\n' for i in range(24))
    svg("race_flag_cloth", 104, 72, squares + f'  <rect x="4" y="4" width="96" height="64" fill="none" '
        f'stroke-width="5" {LINE}/>\n')
    svg("race_fence", 120, 130,
        f'  <rect x="8" y="10" width="22" height="118" rx="6" fill="#F4A259" stroke-width="5" {LINE}/>\n'
        f'  <rect x="90" y="10" width="22" height="118" rx="6" fill="#F4A259" stroke-width="5" {LINE}/>\n'
        f'  <rect x="2" y="30" width="116" height="22" rx="6" fill="#E8505B" stroke-width="5" {LINE}/>\n'
        f'  <rect x="2" y="76" width="116" height="22" rx="6" fill="#FFFFFF" stroke-width="5" {LINE}/>\n')
    svg("race_stone", 70, 60,
        f'  <path d="M8,40 Q4,16 28,8 Q56,2 64,28 Q68,52 40,56 Q14,58 8,40 Z" fill="#A8A3B8" stroke-width="5" '
        f'{LINE}/>\n  <ellipse cx="26" cy="20" rx="9" ry="5" {SHINE}/>\n')
    svg("race_bubble_wall", 160, 260,
        '  <ellipse cx="80" cy="130" rx="72" ry="122" fill="#BFE9FF" opacity="0.45" stroke="#7FC8F8" '
        'stroke-width="6"/>\n  <ellipse cx="50" cy="70" rx="14" ry="30" fill="#FFFFFF" opacity="0.7" '
        'transform="rotate(20 50 70)"/>\n  <circle cx="112" cy="200" r="10" fill="#FFFFFF" opacity="0.6"/>\n')
    svg("race_cloud", 260, 130,
        '  <path d="M40,110 Q6,108 14,80 Q20,56 50,62 Q56,22 100,26 Q128,2 160,26 Q200,16 212,54 Q252,58 246,88 '
        'Q240,112 206,110 Z" fill="#FFFFFF" stroke="#D9E2F2" stroke-width="6" stroke-linejoin="round"/>\n'
        '  <path d="M60,96 Q120,104 200,96" fill="none" stroke="#D9E2F2" stroke-width="5" stroke-linecap="round"/>\n')


def scenery():
    """What stands behind each track: windmills and trees on the meadow, palms and a sun on the beach, pines and
    snowflakes in the snow. Turning parts (blades, sun, snowflake) are pictures of their own."""
    svg("race_windmill", 120, 260,
        '  <path d="M40,256 L50,40 L70,40 L80,256 Z" fill="#F4EBDD" stroke-width="6" ' + LINE + '/>\n'
        '  <path d="M52,220 L52,256 L68,256 L68,220 Q60,208 52,220 Z" fill="#8C5A2B"/>\n'
        f'  <path d="M46,46 L60,22 L74,46 Z" fill="#E8505B" stroke-width="5" {LINE}/>\n')
    blades = "".join(f'  <path d="M100,100 L92,14 Q100,6 108,14 Z" fill="#FFFFFF" stroke-width="5" {LINE} '
                     f'transform="rotate({a} 100 100)"/>\n' for a in (0, 90, 180, 270))
    svg("race_windmill_blades", 200, 200, blades + f'  <circle cx="100" cy="100" r="12" fill="#FFD23F" '
        f'stroke-width="5" {LINE}/>\n')
    svg("race_tree", 140, 200,
        f'  <rect x="60" y="110" width="20" height="88" rx="6" fill="#8C5A2B" stroke-width="5" {LINE}/>\n'
        f'  <circle cx="70" cy="70" r="58" fill="#5CCB5F" stroke-width="6" {LINE}/>\n'
        '  <circle cx="46" cy="50" r="16" fill="#FFFFFF" opacity="0.3"/>\n'
        '  <circle cx="92" cy="88" r="7" fill="#E8505B"/>\n  <circle cx="52" cy="96" r="7" fill="#E8505B"/>\n')
    leaves = "".join(f'  <path d="M80,60 Q{80 + dx},{60 + dy - 30} {80 + 2 * dx},{60 + dy}" fill="none" '
                     f'stroke="#3FAE5A" stroke-width="16" stroke-linecap="round"/>\n'
                     for dx, dy in ((-35, 10), (35, 10), (-25, 35), (25, 35), (0, -10)))
    svg("race_palm", 160, 260,
        f'  <path d="M70,256 Q66,160 80,60" fill="none" stroke="#C9A15B" stroke-width="16" stroke-linecap="round"/>\n'
        + leaves + '  <circle cx="74" cy="70" r="8" fill="#8C5A2B"/>\n  <circle cx="88" cy="72" r="8" fill="#8C5A2B"/>\n')
    rays = "".join(f'  <path d="M100,100 L92,8 L108,8 Z" fill="#FFD23F" transform="rotate({a} 100 100)"/>\n'
                   for a in range(0, 360, 30))
    svg("race_sun", 200, 200, rays + '  <circle cx="100" cy="100" r="56" fill="#FFE66D" stroke="#FF9F1C" '
        'stroke-width="6"/>\n  <circle cx="82" cy="90" r="6" fill="#3B3561"/>\n  <circle cx="118" cy="90" r="6" '
        'fill="#3B3561"/>\n  <path d="M80,116 Q100,132 120,116" fill="none" stroke="#3B3561" stroke-width="5" '
        'stroke-linecap="round"/>\n')
    svg("race_pine", 140, 220,
        f'  <rect x="62" y="170" width="16" height="48" fill="#8C5A2B" stroke-width="5" {LINE}/>\n'
        f'  <path d="M70,6 L128,176 L12,176 Z" fill="#2E8B57" stroke-width="6" {LINE}/>\n'
        '  <path d="M70,6 L98,88 Q70,100 42,88 Z" fill="#FFFFFF"/>\n')
    arms = "".join(f'  <path d="M100,100 L100,18 M100,44 L84,30 M100,44 L116,30" fill="none" stroke="#FFFFFF" '
                   f'stroke-width="10" stroke-linecap="round" transform="rotate({a} 100 100)"/>\n'
                   for a in range(0, 360, 60))
    svg("race_snowflake", 200, 200, arms)


def controls():
    """The pedals and buttons, big for small thumbs: the brake a wide red pedal with an arrow back, the
    accelerator a tall green pedal with an arrow on, the jump a round orange button with an arrow up, and pause."""
    def pedal(name, size, face, colour, ribs, arrow):
        """A pedal: a rounded plate (x, y, width, height) with white ribs across it and an arrow."""
        x, y, w, h = face
        lines = "".join(f'  <rect x="{x + 26}" y="{r}" width="{w - 52}" height="12" rx="6" fill="#FFFFFF" '
                        'opacity="0.35"/>\n' for r in ribs)
        svg(name, size[0], size[1],
            f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="36" fill="{colour}" stroke-width="10" {LINE}/>\n'
            + lines + f'  <path d="{arrow}" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n')

    pedal("race_brake", (240, 220), (18, 30, 204, 160), "#E8505B", (58, 86, 114, 142), "M146,80 L92,110 L146,140")
    pedal("race_gas", (200, 240), (24, 12, 152, 216), "#5CCB5F", (50, 84, 118, 152, 186), "M80,84 L126,120 L80,156")
    svg("race_jump", 200, 200,
        f'  <circle cx="100" cy="100" r="88" fill="#FF9F1C" stroke-width="10" {LINE}/>\n'
        '  <circle cx="100" cy="100" r="66" fill="#FFD23F"/>\n'
        f'  <path d="M64,116 L100,74 L136,116" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round" '
        'stroke-linejoin="round"/>\n  <ellipse cx="66" cy="52" rx="18" ry="9" fill="#FFFFFF" opacity="0.5" '
        'transform="rotate(-30 66 52)"/>\n')
    svg("race_pause", 140, 140,
        f'  <circle cx="70" cy="70" r="62" fill="#FFFFFF" stroke-width="9" {LINE}/>\n'
        f'  <rect x="46" y="40" width="16" height="60" rx="6" fill="{INK}"/>\n'
        f'  <rect x="78" y="40" width="16" height="60" rx="6" fill="{INK}"/>\n')
    svg("race_panel_button", 300, 160,
        f'  <rect x="10" y="10" width="280" height="140" rx="50" fill="#FFD23F" stroke-width="10" {LINE}/>\n'
        '  <rect x="40" y="26" width="120" height="16" rx="8" fill="#FFFFFF" opacity="0.5"/>\n')
    svg("race_heart", 90, 80,
        '  <path d="M45,74 Q6,48 8,26 Q10,6 30,6 Q42,6 45,20 Q48,6 60,6 Q80,6 82,26 Q84,48 45,74 Z" '
        f'fill="#FF5D7A" stroke-width="6" {LINE}/>\n  <ellipse cx="26" cy="22" rx="8" ry="5" {SHINE}/>\n')


def sky(index, colour):
    """600x300 (drawn five times as large): the track's sky colour at the top, paler towards the horizon."""
    svg(f"race_sky_{index}", 600, 300,
        f'  <defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{colour}"/>'
        f'<stop offset="100%" stop-color="#FFFFFF"/></linearGradient></defs>\n'
        '  <rect x="0" y="0" width="600" height="300" fill="url(#sky)"/>\n')


def far_hills(index, colour):
    svg(f"race_hill_far_{index}", 800, 200,
        f'  <path d="M0,200 Q200,10 400,150 Q600,40 800,200 Z" fill="{colour}" opacity="0.55"/>\n')


def write_all(hill_colours):
    for i in range(len(BIKES)):
        bike_frame(i)
        rider(i)
    wheel()
    pieces()
    scenery()
    controls()
    for i, colour in enumerate(hill_colours):
        far_hills(i, colour)
