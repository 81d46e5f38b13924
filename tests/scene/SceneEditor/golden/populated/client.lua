maps[12]={
		sceneId=12,
		sceneName='Map_12',
		width=4,
		height=3,
		altitude=20,
		points={{id=1,type=1,pos_x=10,pos_y=-10},{id=2,type=3,pos_x=0,pos_y=99,target_scene='13', target_point_x=180.25, target_point_y=200.125, },},
		monsterSpawns={{pos_x=2,pos_y=-4,monster_type_id=20001,interval=1000,num=1,historytotalnum=0,areaId=0,radius=0.1,door_radius=0,pos_list='1,3|3,4',eulerAngles=0},{pos_x=1.234568E+07,pos_y=0,monster_type_id=20002,interval=500,num=3,historytotalnum=10,areaId=4,radius=0,door_radius=1.5E+07,pos_list='',eulerAngles=270},},
		otherObjs={{pos_x=1.25,pos_y=3.5,pos_z=-7.75,resName='1001',type=1,eulerAngles=180,scale_x=1,scale_y=1,scale_z=1,wave=0, cross=0 },{pos_x=0.0001,pos_y=-1E-05,pos_z=1E+07,resName='door_01',type=3,eulerAngles=0,scale_x=2,scale_y=1.234568E-05,scale_z=3.141593,wave=2, cross=1 },},
		collects={{gather_id=30001,pos_x=4,pos_y=0, interval=0, allowRefresh=true},{gather_id=30002,pos_x=-2,pos_y=0, interval=60000, allowRefresh=false},},
		areas={{type=2,pos_x=1,pos_y=-1,eulerAngles=45,width=40,height=30,index=1,param1=0,multiple=100},{type=4,pos_x=0,pos_y=0,eulerAngles=0,width=10,height=10,index=2,param1=7},},
		}